// SPDX-License-Identifier: MIT
// Fuzz target: the script interpreter and everything a script can reach, on the headless game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/script_run.h"
#include "fuzz/target.h"

namespace {
std::string scratch;
void removeScratch() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(scratch, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VELMORA_MIDI_OUT", "record", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A scratch folder of our own: the script goes to text/, and nothing else is loose there.
    scratch = (std::filesystem::temp_directory_path() / "velmora-fuzz-script-XXXXXX").string();
    if (!mkdtemp(scratch.data()) || chdir(scratch.c_str()) != 0) {
        std::perror("fuzz_script: scratch folder");
        std::abort();
    }
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::require(fuzzing::runScript({data, size}));
    return 0;
}
