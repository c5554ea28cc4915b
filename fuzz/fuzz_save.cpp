// SPDX-License-Identifier: MIT
// Fuzz target: the save file reader, and the game that takes what it accepts (the checks:
// fuzz/save_check.h).
#include <cstdlib>
#include <optional>

#include "fuzz/save_check.h"
#include "fuzz/target.h"

namespace {
// The game plays in a folder of its own holding its data files, as a player's does.
std::optional<testsupport::ScratchDir> scratch;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VELMORA_MIDI_OUT", "record", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    scratch.emplace(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkSave({data, size}));
    return 0;
}
