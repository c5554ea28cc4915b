// SPDX-License-Identifier: MIT
// The command line of velmora, the game.
#include "cli/programs.h"
#include "cli/programs/shared_sections.h"

namespace cli {

// Describes the game's command line and manual page as one constant table, built on the first call
// and handed out by reference. It parses and prints nothing: allPrograms() lists its address
// first, and manual_pages.cpp walks its summary, description, options and sections to write the
// translation template. The ENVIRONMENT entries come from soundEnvironment(), called while the
// table is built, so they read as they do in the drive and MIDI tables. The rest is plain text
// that nothing here ties to the game's behaviour, so a changed key, file or exit status needs its
// entry changed by hand.
const Program& velmora() {
    // Designated initializers must follow the order the members are declared in; a member left out
    // takes its default. Neighbouring string literals join into one text, so only the commas split
    // the description into its three paragraphs, and losing one would merge two of them and still
    // compile. --scale takes whole numbers from 1 to 4: with a window of 600 x 360, 2 means 1200 x
    // 720. The help repeats the limits in words, so change them with .min and .max. An entry with
    // an empty term, as the first under FILES, is text that belongs to no name.
    static const Program p{
        .name = "velmora",
        .manualSection = 6,
        .summary = "a small Japanese adventure game: a visual novel with exploration",
        .description =
            {
                "Velmora is a small Japanese adventure game, a visual novel with exploration: a "
                "journey through sand, memory and a book.",
                "After a title sequence with music the story is told in chapters of narration; "
                "between them you explore places, talk to the people you meet and read what the "
                "places hold. The window is 600 x 360 pixels, shown at a whole scale that fits the "
                "desktop. The "
                "game keeps ten saves and a quick save, the history of the last pages read, and "
                "which pages were ever read, so that they can be skipped.",
                "The game runs in its data folder, a folder whose files/ holds the title music "
                "1.mid and the five sound effects. It takes the folder it is started in when "
                "that folder holds them; otherwise the data folder installed with it "
                "(PREFIX/share/velmora for PREFIX/bin/velmora), or, "
                "when it runs from the tree it was built in, data/ of its source tree. When none "
                "holds them it says where it looked and runs without its sounds and music.",
            },
        .options =
            {
                {.longName = "scale",
                 .value = "N",
                 .help = "Shows the game N times as large (1 to 4) and keeps that choice in the "
                         "settings. Without it the window opens at the scale last chosen, or at "
                         "the largest that fits two thirds of the desktop.",
                 .integer = true,
                 .min = 1,
                 .max = 4},
            },
        .sections =
            {
                {.title = "HOW TO PLAY",
                 .entries =
                     {
                         {"mouse",
                          "Click the command button (lower left) to go on with the narration. "
                          "In a place, click a person or an object to talk or look, and an arrow "
                          "at the edge to go there. During a conversation a click anywhere shows "
                          "the next page."},
                         {"Enter, space", "The next page of a conversation."},
                         {"q", "The command button; on the title, skips it."},
                         {"Esc, right button",
                          "Opens the menu (resume, auto, save, load, history, settings, back to "
                          "the title, quit); Esc or the right button again closes it. The arrows "
                          "and Enter choose in it. Saving over a used slot, loading over a game "
                          "under way, the title and quitting ask once."},
                         {"o",
                          "Auto-advance on or off: pages and narration go on by themselves after "
                          "a pause that grows with their length (its speed in the settings). It "
                          "stops in a place (unless the settings say otherwise), when the menu "
                          "opens, and on any click or key."},
                         {"Tab, Shift+Tab, arrows",
                          "In a place, move a frame between the people, the objects and the "
                          "exits; Enter or space acts on the one framed, as a click would."},
                         {"h, middle button",
                          "Hides the message window to look at the picture; any input shows "
                          "it again."},
                         {"game controller",
                          "A: a click, the next page; B or Start: the menu; the d-pad: the "
                          "frame in a place and the menu's entries; a shoulder button: the "
                          "history; a trigger held: skip."},
                         {"F11, Alt+Enter", "Full screen and back."},
                         {"F5, F9", "Quick save and quick load (F9 says so when there is none)."},
                         {"w", "On the title, goes on from the most recent save."},
                         {"mouse wheel up",
                          "The history: the last 200 pages read, with who spoke. The wheel down "
                          "past its end, Esc or the right button close it."},
                         {"Ctrl (held)",
                          "Skips pages read before, in this game or an earlier one; stops at a "
                          "page not read yet and where the player chooses."},
                     },
                 .inHelp = true},
                {.title = "FILES",
                 .entries =
                     {
                         {"",
                          "Loose files in the data folder override what is built into the "
                          "program:"},
                         {"files/NAME.jpg",
                          "The built-in JPEG picture NAME (backgrounds bg001 and on, portraits "
                          "ch001 and on, title)."},
                         {"files/NAME.bmp",
                          "The built-in bitmap NAME (icons ppl1 and on, obj1, the arrows "
                          "move_u, move_u_s and the others)."},
                         {"text/NAME.txt",
                          "The built-in script NAME (story1 and on, ppl11 and on, obj111 and on, "
                          "demo2001 and on), in Shift-JIS. velmora-check(1) checks such scripts."},
                         {"files/se_sand.wav, files/se_memory.wav, files/se_book.wav, "
                          "files/se_walk.wav, files/se_move.wav",
                          "The sound effects, read at start."},
                         {"files/1.mid", "The title music, a Standard MIDI File."},
                         {"PREFIX/share/velmora", "The installed data folder."},
                         {"$XDG_DATA_HOME/velmora/saves/",
                          "The saves: slot01.sav to slot10.sav and quick.sav, each with a "
                          "thumbnail beside it; ~/.local/share/velmora/saves/ when "
                          "XDG_DATA_HOME is not set."},
                         {"$XDG_DATA_HOME/velmora/read.dat",
                          "Which pages were ever read, for skipping."},
                         {"$XDG_CONFIG_HOME/velmora/settings.ini",
                          "The player's settings (volumes, text speed, scale, full screen, "
                          "skipping), "
                          "written when they change; ~/.config/velmora/settings.ini when "
                          "XDG_CONFIG_HOME is not set."},
                     }},
                {.title = "ENVIRONMENT", .entries = soundEnvironment()},
                {.title = "EXIT STATUS",
                 .entries =
                     {
                         {"0", "The window was closed, or the story came to its end."},
                         {"1",
                          "The game cannot run: there is no display, or no Japanese font (the "
                          "IPA P Gothic of fonts-ipafont-gothic)."},
                         {"2", "The command line is wrong."},
                     }},
                {.title = "SEE ALSO",
                 .entries = {{"",
                              "velmora-drive(1), velmora-check(1), velmora-midi(1), "
                              "velmora-assetgen(1)"}}},
            },
    };
    // The static is initialised once, even if several threads make the first call together, and
    // lives until the program exits. That is why allPrograms() may keep its address instead of a
    // copy. Callers get it const and share the one object. The name and section number also make
    // the page's file name in manual_pages.cpp: "velmora" and 6 give OUTDIR/velmora.6, so changing
    // either renames the page.
    return p;
}

}  // namespace cli
