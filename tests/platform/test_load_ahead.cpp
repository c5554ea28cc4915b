// SPDX-License-Identifier: MIT
// Start-up work begun early: what is taken is what doing the work in place gives, errors
// included, and each job is taken once, by the bytes or file it was begun for.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/background_thread.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/load_ahead.h"
#include "platform/resources.h"
#include "platform/wave.h"
#include "support/error_text.h"
#include "test_wave_builder.h"

namespace {

using testsupport::errorText;

TEST(LoadAhead, APictureDecodedAheadIsTheOneTheBytesGiveAndIsTakenOnce) {
    const plat::ResourceEntry* title = plat::findResource("JPEG", "title");
    ASSERT_NE(title, nullptr);
    const std::span<const unsigned char> bytes{title->data, title->size};
    plat::decodeJpegAhead(bytes, "resource title");
    // The same start but one byte less: the length counts in the match as well as the address. The
    // refused request must leave the job in place for the next line.
    EXPECT_EQ(plat::takeJpegAhead(bytes.first(bytes.size() - 1)), nullptr) << "other bytes";
    plat::PicturePtr ahead = plat::takeJpegAhead(bytes);
    ASSERT_NE(ahead, nullptr);
    plat::PicturePtr inPlace = plat::decodeJpeg(bytes, "resource title");
    EXPECT_EQ(ahead->width, inPlace->width);
    EXPECT_EQ(ahead->height, inPlace->height);
    EXPECT_TRUE(ahead->pixels == inPlace->pixels);
    EXPECT_EQ(plat::takeJpegAhead(bytes), nullptr) << "taken twice";

    // Static, so the lambdas below can name it without a capture and the bytes outlive the job
    // begun on them. It opens with the JPEG start marker, but what follows is plain text.
    static const unsigned char broken[] = {0xFF, 0xD8, 'n', 'o', 't', ' ',
                                           'a',  ' ',  'J', 'P', 'E', 'G'};
    plat::decodeJpegAhead(broken, "resource broken");
    // The failure appears when the picture is taken, not when the work is begun, and carries the
    // name given at the start.
    const std::string fromAhead = errorText([] { plat::takeJpegAhead(broken); });
    EXPECT_EQ(fromAhead, errorText([] { plat::decodeJpeg(broken, "resource broken"); }));
    // Without this, two empty texts would count as equal and hide a missing error.
    EXPECT_NE(fromAhead.find("resource broken"), std::string::npos) << fromAhead;
}

TEST(LoadAhead, EffectsLoadedAheadAreWhatReadingThemGivesErrorsIncluded) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("velmora-ahead-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The last four bytes are two 16-bit little-endian samples, 8192 and -16384.
    const std::vector<unsigned char> good = testwav::wav(1, 22050, 16, {0x00, 0x20, 0x00, 0xC0});
    const std::string goodPath = (dir / "good.wav").string(), badPath = (dir / "bad.wav").string(),
                      missingPath = (dir / "missing.wav").string();
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before loading begins.
    std::ofstream(goodPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    std::ofstream(badPath, std::ios::binary) << "RIFF\x04\0\0\0junk";

    plat::loadEffectsAhead({goodPath, badPath, missingPath}, plat::limits::kSound);
    // A path that was never asked for gives an empty result, not an error, so a caller can fall
    // back to reading it in place.
    EXPECT_FALSE(plat::takeEffectAhead((dir / "other.wav").string())) << "not asked for";
    auto loaded = plat::takeEffectAhead(goodPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data, good);
    ASSERT_NE(loaded->sound, nullptr);
    EXPECT_EQ(loaded->sound->samples, plat::decodeWave(good, goodPath)->samples);
    EXPECT_FALSE(plat::takeEffectAhead(goodPath)) << "taken twice";

    for (const std::string& path : {badPath, missingPath}) {
        // Each failure is kept until its own path is taken. The missing file fails in reading and
        // the bad one may get as far as decoding, yet both must give the same text as the work
        // done in place.
        const std::string fromAhead = errorText([&] { plat::takeEffectAhead(path); });
        const std::string inPlace =
            errorText([&] { plat::decodeWave(plat::readFile(path, plat::limits::kSound), path); });
        EXPECT_EQ(fromAhead, inPlace);
        EXPECT_NE(fromAhead.find(path), std::string::npos) << fromAhead;
    }
    fs::remove_all(dir);
}

// Start-up's background threads give way: the calling thread alone is ten nice steps lower.
TEST(LoadAhead, ABackgroundThreadGivesWayAndLeavesTheOthersAsTheyWere) {
    auto nice = [] {
        errno = 0;
        // Asks by thread id because Linux keeps niceness per thread; the process id would give the
        // main thread's value.
        return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    };
    const int mine = nice();
    int before = 0, after = 0;
    // A new thread inherits its creator's niceness, so the first reading must equal this thread's.
    // The join makes the plain integers ready to read.
    std::thread([&] {
        before = nice();
        plat::yieldToForeground();
        after = nice();
    }).join();
    EXPECT_EQ(before, mine);
    // Niceness stops at 19: from 0 it goes to 10, but from 12 to 19 and not 22.
    EXPECT_EQ(after, std::min(before + 10, 19));
    EXPECT_EQ(nice(), mine);
}

// Work that waits for the first frame waits only where a frame was announced, until it is
// shown, the program says none will come, or the limit passes.
TEST(LoadAhead, WorkWaitsForTheFirstFrameOnlyWhereOneIsExpected) {
    using namespace std::chrono;
    auto waited = [](milliseconds limit) {
        const auto t0 = steady_clock::now();
        plat::waitForFirstFrame(limit);
        return steady_clock::now() - t0;
    };
    // The wide gap between the 30 second limit and the 10 second bound keeps a slow machine from
    // failing the test.
    EXPECT_LT(waited(seconds(30)), seconds(10)) << "nothing announced: no wait";

    plat::expectFirstFrame();
    // Running into the limit does not end the expectation: the next waiter blocks again without a
    // new announcement.
    EXPECT_GE(waited(milliseconds(50)), milliseconds(50)) << "announced: waits up to the limit";
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        plat::waitForFirstFrame(seconds(30));
        done = true;
    });
    // Gives the waiter time to go wrong. A thread that starts late can't fail this check, only
    // weaken it.
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_FALSE(done) << "went on before the first frame";
    plat::firstFrameShown();
    waiter.join();
    EXPECT_LT(waited(seconds(30)), seconds(10)) << "shown: no wait any more";

    plat::expectFirstFrame();
    std::thread ending([&] { plat::waitForFirstFrame(seconds(30)); });
    const auto t0 = steady_clock::now();
    // The thread may not have reached its wait yet, so the release must also let through a waiter
    // that comes after it.
    plat::releaseFirstFrameWaits();  // the program ends without a frame
    ending.join();
    EXPECT_LT(steady_clock::now() - t0, seconds(10));
}

}  // namespace
