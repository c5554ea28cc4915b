// The command line of velmora-drive, the game without a window, driven by lines of input.
#include "cli/programs.h"
#include "cli/programs/shared_sections.h"

namespace cli {

const Program& velmoraDrive() {
    static const Program p{
        .name = "velmora-drive",
        .manualSection = 1,
        .summary = "play Velmora without a window, driven by commands on standard input",
        .description =
            {
                "Runs the real game without a window, on a virtual clock that moves only when "
                "told, and reads one command per line from standard input (see COMMANDS OF "
                "INPUT). It answers state with one line of JSON, and reports a command it cannot "
                "do with a line beginning \"error:\". Tests and scripts use it to play the game.",
                "It finds its data folder as velmora(6) does, and reads the loose files/ and "
                "text/ there.",
            },
        .sections =
            {
                {.title = "COMMANDS OF INPUT",
                 .entries =
                     {
                         {"wait MS",
                          "Advance the virtual clock by MS milliseconds, firing timers and "
                          "events in order."},
                         {"move X Y", "The pointer moves to X, Y in the window."},
                         {"click X Y", "The pointer moves to X, Y, then a left click."},
                         {"rclick X Y", "A right click at X, Y (opens or closes the menu)."},
                         {"key K",
                          "One character K, or one of enter, space, esc, up, down, left, right, "
                          "pageup, pagedown, tab, shift+tab, f11, alt+enter, f5 (quick save) and "
                          "f9 (quick load). Input goes where the window's would: to the menu "
                          "while it is open."},
                         {"mclick X Y", "A middle click at X, Y (hides the message window)."},
                         {"pad BUTTON",
                          "A game controller's button pressed and let go: a, b, start, up, down, "
                          "left, right or shoulder; pad trigger down|up holds the trigger (skip) "
                          "or lets it go."},
                         {"auto on|off", "Auto-advance on or off, as the key o does."},
                         {"choose LABEL",
                          "Takes the entry LABEL of the menu's screen shown, as Enter on it would "
                          "(a slot by its number, クイック for the quick slot)."},
                         {"wheel up|down", "The mouse wheel, one notch (up opens the history)."},
                         {"hold ctrl, release ctrl",
                          "Ctrl pressed and held (skipping), and let go."},
                         {"save N, load N",
                          "Saves in slot N (1 to 30; 0 or quick for the quick slot) or loads from "
                          "it, as the menu's slot screens do."},
                         {"setting NAME VALUE",
                          "Changes one of the player's settings (music_volume, effects_volume, "
                          "text_speed, scale, fullscreen, picture_scaling, skip_read, auto_speed, "
                          "auto_stop_in_place), as the menu would."},
                         {"set NAME VALUE",
                          "Sets the game's integer, boolean or string field NAME; set flag N "
                          "VALUE sets a flag."},
                         {"call NAME", "Calls the game's method NAME, which takes no argument."},
                         {"state",
                          "Prints the game's state as one line of JSON, with the menu, the "
                          "settings, the window, the saves, the history's last pages, whether "
                          "skipping, auto-advance, the status word, the focus in a place, "
                          "whether the message window is hidden and the pointer's look."},
                         {"shot FILE.png", "Writes the current frame to FILE.png."},
                         {"quit", "Ends the program (as does the end of input)."},
                         {"", "Empty lines and lines beginning with # are passed over."},
                     },
                 .inHelp = true},
                {.title = "ENVIRONMENT", .entries = soundEnvironment()},
                {.title = "EXIT STATUS",
                 .entries = {{"0", "The input ended or said quit."},
                             {"2", "The command line is wrong."}}},
                {.title = "EXAMPLES",
                 .entries = {{"printf 'wait 3000\\nstate\\n' | velmora-drive",
                              "The game's state three seconds into the title."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6), velmora-check(1)"}}},
            },
    };
    return p;
}

}  // namespace cli
