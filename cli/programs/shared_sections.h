// SPDX-License-Identifier: MIT
// Manual entries that several programs share: the environment of the sound and music devices.
#pragma once
#include <vector>

#include "cli/options.h"

namespace cli {

// VELMORA_MIDI_OUT, VELMORA_MIDI_RECORD and VELMORA_SOUNDFONT.
std::vector<Entry> soundEnvironment();

}  // namespace cli
