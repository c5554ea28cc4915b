// SPDX-License-Identifier: MIT
// Manual entries that several programs share.
#include "cli/programs/shared_sections.h"

namespace cli {

// Builds the manual entries for the three environment variables that choose and feed the music
// device. Each call returns a fresh list, so each program's table owns its copy while the wording
// stays in one place for the game, drive and MIDI tables.
std::vector<Entry> soundEnvironment() {
    return {
        {"VELMORA_MIDI_OUT",
         "The device the music plays on: synth (the built-in synthesizer, the default), record "
         "(the recording device) or an ALSA sequencer port given as CLIENT:PORT (as aconnect -l "
         "lists them)."},
        {"VELMORA_MIDI_RECORD",
         "The file the recording device writes every MIDI message to, one line each with its "
         "time in milliseconds. Without it the recording device writes nothing."},
        {"VELMORA_SOUNDFONT",
         "A SoundFont for the built-in synthesizer other than the General MIDI one Debian "
         "installs as /usr/share/sounds/sf2/default-GM.sf2."},
    };
}

}  // namespace cli
