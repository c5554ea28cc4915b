// SPDX-License-Identifier: MIT
// Fuzz target: the JPEG decoder (loose files/NAME.jpg pictures).
#include "fuzz/picture_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkPicture(fuzzing::Decoder::Jpeg, {data, size}));
    return 0;
}
