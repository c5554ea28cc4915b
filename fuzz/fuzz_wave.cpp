// SPDX-License-Identifier: MIT
// Fuzz target: the WAV decoder (the sound effects read at start-up).
#include "fuzz/target.h"
#include "fuzz/wave_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkWave({data, size}));
    return 0;
}
