// The command line of velmora-midi, the MIDI player from the command line.
#include "cli/programs.h"
#include "cli/programs/shared_sections.h"

namespace cli {

const Program& velmoraMidi() {
    static const Program p{
        .name = "velmora-midi",
        .manualSection = 1,
        .summary = "dump, play and render Standard MIDI Files with Velmora's MIDI player",
        .description =
            {
                "Reads Standard MIDI Files with the MIDI player of the game Velmora, and lists, "
                "plays or renders them.",
            },
        .commands =
            {
                {.name = "dump",
                 .operands = "FILE",
                 .help = "Print every event of FILE, one tab-separated line each (index, tick, "
                         "time in milliseconds, track, kind, class, pause, text), then a line "
                         "with what the file holds in all."},
                {.name = "devices", .help = "List the MIDI output devices the player can open."},
                {.name = "play",
                 .operands = "FILE",
                 .help = "Play FILE in real time. On a terminal a progress line shows the time, "
                         "tempo, bar and beat, and keys steer the player (see KEYS WHILE "
                         "PLAYING).",
                 .options =
                     {
                         {.longName = "volume",
                          .value = "V",
                          .help = "The master volume from 0 to 255; 127 (the default) plays the "
                                  "song's own volumes.",
                          .integer = true,
                          .min = 0,
                          .max = 255},
                         {.longName = "from",
                          .value = "MS",
                          .help = "Start MS milliseconds into the song.",
                          .integer = true,
                          .min = 0,
                          .max = 2147483647},
                         {.longName = "loop",
                          .help = "At the end of the song play it again from the start, until "
                                  "q or Ctrl+C."},
                         {.longName = "out",
                          .value = "DEVICE",
                          .help = "The device to play on: synth (the built-in synthesizer), "
                                  "record (the recording device) or an ALSA sequencer port "
                                  "CLIENT:PORT. Without it VELMORA_MIDI_OUT chooses, and "
                                  "without that the synthesizer plays."},
                     }},
                {.name = "render",
                 .operands = "FILE OUT.wav",
                 .help = "Play FILE through the built-in synthesizer faster than real time and "
                         "write what it sounds like to OUT.wav, 16-bit stereo."},
            },
        .sections =
            {
                {.title = "KEYS WHILE PLAYING",
                 .entries =
                     {
                         {"space", "Pause, and play on."},
                         {"Left, Right", "Move 5 seconds back or on."},
                         {"+, -", "Master volume up or down."},
                         {"q", "Stop and end."},
                         {"",
                          "Off a terminal (input from a file or a pipe) play takes no keys and "
                          "plays the song to its end."},
                     },
                 .inHelp = true},
                {.title = "ENVIRONMENT", .entries = soundEnvironment()},
                {.title = "EXIT STATUS",
                 .entries = {{"0", "Done."},
                             {"1", "The file cannot be read, or the player cannot start."},
                             {"2", "The command line is wrong."}}},
                {.title = "EXAMPLES",
                 .entries = {{"velmora-midi play --out 128:0 song.mid",
                              "Plays song.mid on the ALSA port 128:0."},
                             {"velmora-midi render /usr/share/velmora/files/1.mid title.wav",
                              "Writes the game's title music as a WAV file."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6), aconnect(1)"}}},
            },
    };
    return p;
}

}  // namespace cli
