// SPDX-License-Identifier: MIT
// Fuzz target: the BMP decoder (loose files/NAME.bmp pictures).
#include "fuzz/picture_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkPicture(fuzzing::Decoder::Bmp, {data, size}));
    return 0;
}
