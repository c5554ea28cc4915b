// SPDX-License-Identifier: MIT
// Fuzz target: settings.ini (the checks: fuzz/settings_check.h).
#include "fuzz/settings_check.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::checkSettings({data, size}));
    return 0;
}
