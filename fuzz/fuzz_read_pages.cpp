// SPDX-License-Identifier: MIT
// Fuzz target: read.dat (the checks: fuzz/read_pages_check.h).
#include "fuzz/read_pages_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkReadPages({data, size}));
    return 0;
}
