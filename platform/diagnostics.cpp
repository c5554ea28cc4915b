// SPDX-License-Identifier: MIT
// Messages on standard error, prefixed with the program's name.
#include "platform/diagnostics.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace plat {

namespace {
std::atomic<bool> progressShown{false};
}

const char* programName() { return program_invocation_short_name; }

void diagnostic(const std::string& message) {
    const std::string line = (progressShown ? "\r\033[K" : "") + std::string(programName()) +
                             ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);  // one write: lines of threads do not mix
}

void setProgressLineShown(bool shown) { progressShown = shown; }

}  // namespace plat
