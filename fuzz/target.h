// SPDX-License-Identifier: MIT
// The fuzz targets' common end: a broken property is reported and aborts, which libFuzzer
// records as a crash with the input that caused it.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

inline void require(const std::string& fault) {
    if (fault.empty()) return;
    std::fprintf(stderr, "fault: %s\n", fault.c_str());
    std::abort();
}

}  // namespace fuzzing
