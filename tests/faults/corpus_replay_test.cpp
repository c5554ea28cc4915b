// SPDX-License-Identifier: MIT
// Every input that once broke a fuzz target (tests/faults/corpus/KIND/) replayed through the
// same checks, so a fault once fixed stays fixed in the plain and the sanitizer builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "fuzz/midi_check.h"
#include "fuzz/page_check.h"
#include "fuzz/picture_check.h"
#include "fuzz/read_pages_check.h"
#include "fuzz/save_check.h"
#include "fuzz/script_run.h"
#include "fuzz/settings_check.h"
#include "fuzz/wave_check.h"

namespace {

namespace fs = std::filesystem;
using Check = std::function<std::string(std::span<const unsigned char>)>;

// Must return void, since GTEST_SKIP and a failed EXPECT_EQ end or mark the test from in here. The
// skip leaves only this function, so code a test puts after its replay call would still run.
void replay(const std::string& kind, const Check& check) {
    const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "tests/faults/corpus" / kind;
    std::vector<fs::path> inputs;
    // A kind without a folder leaves the list empty and reaches the skip below, where iterating a
    // missing directory would throw. Subfolders are not searched.
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) inputs.push_back(e.path());
    if (inputs.empty()) GTEST_SKIP() << "no recorded inputs in " << dir;
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        // An empty file gives an empty vector, and the check still runs on it.
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        // An empty string means the input passed. EXPECT rather than ASSERT lets the remaining
        // inputs run after a failure, and the file name tells which one failed.
        EXPECT_EQ(check(bytes), "") << p.filename();
    }
}

TEST(CorpusReplay, MidiFiles) { replay("midi_file", fuzzing::checkMidi); }
TEST(CorpusReplay, PageSelection) { replay("page_select", fuzzing::checkPageSelect); }
TEST(CorpusReplay, JpegPictures) {
    // The lambda fixes the decoder, because Check takes the bytes alone.
    replay("jpeg", [](auto d) { return fuzzing::checkPicture(fuzzing::Decoder::Jpeg, d); });
}
TEST(CorpusReplay, BmpPictures) {
    replay("bmp", [](auto d) { return fuzzing::checkPicture(fuzzing::Decoder::Bmp, d); });
}
TEST(CorpusReplay, Saves) {
    // Declared before the replay so that it outlives the whole loop; the inputs share this one
    // directory.
    testsupport::ScratchDir scratch(true);
    replay("save", fuzzing::checkSave);
}
TEST(CorpusReplay, Thumbnails) { replay("thumbnail", fuzzing::checkThumbnail); }
TEST(CorpusReplay, SettingsFiles) { replay("settings", fuzzing::checkSettings); }
TEST(CorpusReplay, ReadPages) { replay("read_pages", fuzzing::checkReadPages); }
TEST(CorpusReplay, WaveEffects) { replay("wave", fuzzing::checkWave); }
TEST(CorpusReplay, Scripts) {
    testsupport::ScratchDir scratch(false);
    replay("script", fuzzing::runScript);
}

}  // namespace
