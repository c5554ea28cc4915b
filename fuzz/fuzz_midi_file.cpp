// SPDX-License-Identifier: MIT
// Fuzz target: the Standard MIDI File reader and the sequencer playing what it read (files/1.mid).
#include <cstdlib>

#include "fuzz/midi_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VELMORA_MIDI_OUT", "record", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkMidi({data, size}));
    return 0;
}
