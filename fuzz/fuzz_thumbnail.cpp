// SPDX-License-Identifier: MIT
// Fuzz target: a slot's thumbnail, through libpng (the checks: fuzz/picture_check.h).
#include "fuzz/picture_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkThumbnail({data, size}));
    return 0;
}
