// SPDX-License-Identifier: MIT
// Fuzz target: the choice of a script's starting page from its page headers.
#include "fuzz/page_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkPageSelect({data, size}));
    return 0;
}
