// SPDX-License-Identifier: MIT
// The one bounded way in for outside files: a file past its kind's limit is refused by its size
// before any of it is read (a 2 GiB sparse file at once, memory flat), a special file is refused
// without waiting on it, and the decoders keep one budget for what a file may make: pixels for
// pictures of every kind, length for a sound resampled to the output rate.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/wave.h"
#include "support/error_text.h"
#include "support/headless_game.h"
#include "test_wave_builder.h"

namespace {

using testsupport::errorText;

void le(std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

TEST(BoundedRead, AFilePastItsLimitIsRefusedAtOnceNamingTheLimit) {
    testsupport::ScratchDir dir(false);
    const std::string sparse = (dir.path() / "huge.txt").string();
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);  // 2 GiB, no block of it on the disk
    ::close(fd);
    const std::string why = errorText([&] { plat::readFile(sparse, plat::limits::kScript); });
    EXPECT_NE(why.find(sparse), std::string::npos) << why;
    EXPECT_NE(why.find("the limit is " + std::to_string(plat::limits::kScript) + " bytes"),
              std::string::npos)
        << why;

    // Just at the limit is read; one byte more is not.
    dir.write("at.txt", std::string(1000, 'x'));
    EXPECT_EQ(plat::readFile((dir.path() / "at.txt").string(), 1000).size(), 1000u);
    EXPECT_NE(errorText([&] { plat::readFile((dir.path() / "at.txt").string(), 999); }), "");

    // A FIFO in a file's place is refused, not waited on.
    const std::string fifo = (dir.path() / "fifo.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_NE(errorText([&] { plat::readFile(fifo, 1000); }).find("not a file"), std::string::npos);
}

TEST(BoundedRead, OnePixelBudgetForPicturesOfEveryKind) {
    // A 1-bit bitmap's header asking for 16384 x 16384 pixels, with the bits to fill them.
    const std::uint32_t side = 16384, stride = side / 8;
    std::vector<unsigned char> bmp{'B', 'M'};
    le(bmp, 62 + stride * side, 4);
    le(bmp, 0, 4);
    le(bmp, 62, 4);
    le(bmp, 40, 4);
    le(bmp, side, 4);
    le(bmp, side, 4);
    le(bmp, 1, 2);
    le(bmp, 1, 2);
    for (int i = 0; i < 6; ++i) le(bmp, 0, 4);
    le(bmp, 0, 4);
    le(bmp, 0x00FFFFFF, 4);  // the two colours
    bmp.resize(bmp.size() + stride * side);
    const std::string why = errorText([&] { plat::decodeBmp(bmp, "file big.bmp"); });
    EXPECT_NE(why.find("big.bmp"), std::string::npos) << why;
    EXPECT_NE(why.find("the limit is " + std::to_string(plat::kMaxPicturePixels) + " pixels"),
              std::string::npos)
        << why;
}

TEST(BoundedRead, ASoundResampledToTheOutputRateIsBounded) {
    // 70 s at 1000 Hz: 70 kB of bytes, 3 million frames at the output rate.
    const std::vector<unsigned char> pcm(70000, 128);
    const std::string why =
        errorText([&] { plat::decodeWave(testwav::wav(1, 1000, 8, pcm), "slow.wav"); });
    EXPECT_NE(why.find("slow.wav"), std::string::npos) << why;
    EXPECT_NE(why.find("the limit is 60 s"), std::string::npos) << why;
    // 50 s of the same goes through.
    EXPECT_NO_THROW(plat::decodeWave(testwav::wav(1, 1000, 8, std::vector<unsigned char>(50000, 128)),
                                     "slow.wav"));
}
