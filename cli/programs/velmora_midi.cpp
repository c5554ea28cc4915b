// SPDX-License-Identifier: MIT
// The command line of velmora-midi, the MIDI player from the command line.
#include "cli/programs.h"
#include "cli/programs/shared_sections.h"

namespace cli {

namespace {

// The options play and render share.
const Option kVolume{.longName = "volume",
                     .value = "V",
                     .help = "The master volume from 0 to 255; 127 (the default) plays the "
                             "song's own volumes.",
                     .integer = true,
                     .min = 0,
                     .max = 255};
// This has no .integer because the value may hold colons or a fraction, so it stays text in the
// table. By the forms in the help, 90000 and 1:30 name the same place, 1:30.5 is 90500
// milliseconds and 1:02:03 is 3723000.
const Option kFrom{.longName = "from",
                   .value = "TIME",
                   .help = "Start TIME into the song: milliseconds (90000), or minutes and "
                           "seconds (1:30, 1:30.5), or hours, minutes and seconds (1:02:03)."};
// The help gives the order of choice: this option, then VELMORA_SOUNDFONT, then the default path.
// soundEnvironment() names the same variable and the same path in its own words, so a change to
// either has to be made in both texts. Only play and render list this option, as dump and devices
// make no sound.
const Option kSoundFont{.longName = "soundfont",
                        .value = "FILE",
                        .help = "The SoundFont the synthesizer plays with (a .sf2 or .sf3 "
                                "file); without it VELMORA_SOUNDFONT names one, and without "
                                "that /usr/share/sounds/sf2/default-GM.sf2."};
// The gain may be a fraction, as its default 0.6 is, so .integer is left off, and with it .min and
// .max. The range 0 to 10 and the default are therefore stated only in the help text; the table
// itself does not carry them as numbers. It is separate from the master volume, whose limits are
// fields of kVolume.
const Option kGain{.longName = "gain",
                   .value = "G",
                   .help = "The synthesizer's gain, a number from 0 to 10 (FluidSynth's "
                           "synth.gain); 0.6 by default."};

}  // namespace

// Describes a program with four commands, so its options hang on the commands that take them and
// the program itself lists none. The shared options are copied from the constants above into the
// lists of play and render when the table is first built. Those constants are globals of this
// file, so call this from main() or later: a global initialiser in another file could run before
// they are constructed.
const Program& velmoraMidi() {
    // play and render list the shared options in different orders, and manual_pages.cpp walks each
    // list as it stands. Their help is the same text in both, so the template holds it once.
    // --loop and --out belong to play alone, --rate and --format to render alone. --rate is a
    // whole number from 8000 to 192000, and its default, 44100, is given only in words. The two
    // operands in "FILE OUT" are one string, input first. KEYS WHILE PLAYING is marked .inHelp,
    // and play's help refers to it by that title, so rename both together.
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
                         "with what the file holds in all. For FILE, - reads standard input, "
                         "as it does for play."},
                {.name = "devices", .help = "List the MIDI output devices the player can open."},
                {.name = "play",
                 .operands = "FILE",
                 .help = "Play FILE in real time. On a terminal a progress line shows the time, "
                         "tempo, bar and beat, and keys steer the player (see KEYS WHILE "
                         "PLAYING).",
                 .options =
                     {
                         kVolume,
                         kFrom,
                         {.longName = "loop",
                          .help = "At the end of the song play it again from the start, until "
                                  "q or Ctrl+C."},
                         {.longName = "out",
                          .value = "DEVICE",
                          .help = "The device to play on: synth (the built-in synthesizer), "
                                  "record (the recording device) or an ALSA sequencer port "
                                  "CLIENT:PORT. Without it VELMORA_MIDI_OUT chooses, and "
                                  "without that the synthesizer plays."},
                         kSoundFont,
                         kGain,
                     }},
                {.name = "render",
                 .operands = "FILE OUT",
                 .help = "Play FILE through the built-in synthesizer faster than real time and "
                         "write what it sounds like to OUT as it is made: WAV or FLAC (16-bit "
                         "stereo) or Ogg Vorbis, by the name's extension (.wav, .flac, .ogg) "
                         "or --format. OUT is opened first: a file that cannot be written is "
                         "said before anything is rendered.",
                 .options =
                     {
                         kFrom,
                         kVolume,
                         kSoundFont,
                         kGain,
                         {.longName = "rate",
                          .value = "HZ",
                          .help = "The sample rate of OUT, from 8000 to 192000 frames a "
                                  "second; 44100 by default.",
                          .integer = true,
                          .min = 8000,
                          .max = 192000},
                         {.longName = "format",
                          .value = "NAME",
                          .help = "The kind of file to write, whatever OUT's name: wav, flac "
                                  "or ogg."},
                     }},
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
                             {"1",
                              "The file cannot be read, the output cannot be written, or the "
                              "player cannot start: its device (an ALSA port, or a sound "
                              "device for the synthesizer) does not open."},
                             {"2", "The command line is wrong."}}},
                {.title = "EXAMPLES",
                 .entries = {{"velmora-midi play --out 128:0 song.mid",
                              "Plays song.mid on the ALSA port 128:0."},
                             {"velmora-midi render /usr/share/velmora/files/1.mid title.flac",
                              "Writes the game's title music as a FLAC file."},
                             {"velmora-midi play --from 1:30 song.mid",
                              "Plays song.mid from a minute and a half in."},
                             {"velmora-midi render song.mid - | aplay",
                              "Plays song.mid through aplay, as a WAV stream on standard "
                              "output."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6), aconnect(1)"}}},
            },
    };
    // The copies made from the shared constants belong to this table, so a reader of one command's
    // options needs nothing but this reference, which stays good until the program exits.
    return p;
}

}  // namespace cli
