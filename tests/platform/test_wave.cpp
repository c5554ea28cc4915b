// SPDX-License-Identifier: MIT
// Decoding WAV images: the formats played, and damaged files refused with the file's name.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/wave.h"
#include "test_wave_builder.h"

using namespace testwav;

namespace {

// Feeds small WAV images to plat::decodeWave and checks either the decoded samples or the error.
// The images come from the testwav builders, often with bytes changed, cut off or put in front, so
// the offsets used here depend on the builder's fixed layout: fmt fields at 20 to 35, the data tag
// at 36, samples from 44. The Good and Bad tables hold an image and its expected outcome per row,
// and SCOPED_TRACE names the row that failed.
struct Good {
    const char* what;
    std::vector<unsigned char> file;
    std::size_t frames;              // expected output frames at 44100 Hz
    std::vector<float> firstFrames;  // expected leading samples, interleaved L R
};

TEST(Wave, DecodesPcmFormatsToStereoFloatAtTheOutputRate) {
    // 16-bit samples are little-endian and scaled by 32768: 00 20 is 8192, so 0.25. 8-bit samples
    // are unsigned around 128: 192 gives (192 - 128) / 128 = 0.5. Mono goes to both channels.
    // Frames scale by 44100 / rate: 480 at 48000 Hz give 441.
    std::vector<Good> cases = {
        {"16-bit mono 44100",
         wav(1, 44100, 16, {0x00, 0x20, 0x00, 0xC0}),
         2,
         {0.25f, 0.25f, -0.5f, -0.5f}},
        {"16-bit stereo 44100", wav(2, 44100, 16, {0x00, 0x20, 0x00, 0xC0}), 1, {0.25f, -0.5f}},
        {"8-bit mono 44100", wav(1, 44100, 8, {128, 192, 0}), 3, {0, 0, 0.5f, 0.5f, -1, -1}},
        {"8-bit stereo 44100", wav(2, 44100, 8, {64, 255}), 1, {-0.5f, 127 / 128.0f}},
        // 22050 Hz doubles the frames; linear steps between the source samples.
        {"16-bit mono 22050",
         wav(1, 22050, 16, {0x00, 0x00, 0x00, 0x40}),
         4,
         {0, 0, 0.25f, 0.25f, 0.5f, 0.5f}},
        {"8-bit mono 11025", wav(1, 11025, 8, {128, 128, 128}), 12, {0, 0}},
        {"16-bit stereo 48000",
         wav(2, 48000, 16, std::vector<unsigned char>(4 * 480, 0)),
         441,
         {0, 0}},
        {"empty data", wav(1, 44100, 16, {}), 0, {}},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.what);
        auto effect = plat::decodeWave(c.file, "se_test.wav");
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->name, "se_test.wav");
        EXPECT_EQ(effect->frames(), c.frames);
        // Stops the test before the loop could index past a short result.
        ASSERT_GE(effect->samples.size(), c.firstFrames.size());
        for (std::size_t i = 0; i < c.firstFrames.size(); ++i)
            EXPECT_NEAR(effect->samples[i], c.firstFrames[i], 1e-6) << i;
    }
}

TEST(Wave, SkipsUnknownChunksAndOddPadding) {
    std::vector<unsigned char> v;
    tag(v, "RIFF");
    put32(v, 0);  // a wrong RIFF size is common and harmless
    tag(v, "WAVE");
    tag(v, "LIST");
    put32(v, 3);
    v.insert(v.end(), {'a', 'b', 'c', 0});  // three bytes and a pad byte
    auto rest = wav(1, 44100, 16, {0x00, 0x20});
    // The 12 bytes left out are the second RIFF tag, size and WAVE tag, so fmt follows LIST
    // directly. A reader that ignored the pad byte would look for fmt one byte early.
    v.insert(v.end(), rest.begin() + 12, rest.end());
    auto effect = plat::decodeWave(v, "x.wav");
    ASSERT_EQ(effect->frames(), 1u);
    EXPECT_FLOAT_EQ(effect->samples[0], 0.25f);
}

struct Bad {
    const char* what;
    std::vector<unsigned char> file;
    const char* message;  // part of the expected error text
};

std::vector<unsigned char> withByte(std::vector<unsigned char> v, std::size_t at, unsigned char b) {
    v[at] = b;
    return v;
}
std::vector<unsigned char> cut(std::vector<unsigned char> v, std::size_t size) {
    v.resize(size);
    return v;
}

std::vector<unsigned char> dataFirst() {
    std::vector<unsigned char> v;
    tag(v, "RIFF");
    put32(v, 20);
    tag(v, "WAVE");
    tag(v, "data");
    put32(v, 0);
    return v;
}

TEST(Wave, RefusesDamagedFilesNamingTheFileAndTheFault) {
    // 44 bytes of header and 16 of samples, so cutting 3 leaves 13. The 24-bit and six-channel
    // rows also set the block size at 32 to match (3 and 12), so that the intended check answers
    // and not the one for the block size.
    const auto good = wav(1, 44100, 16, constant16(8, 100));
    std::vector<Bad> cases = {
        {"empty", {}, "too short"},
        {"not RIFF", withByte(good, 0, 'X'), "not a RIFF file"},
        {"not WAVE", withByte(good, 8, 'X'), "not a WAVE file"},
        {"data cut short", cut(good, good.size() - 3), "only 13 follow"},
        {"no data chunk", cut(good, 36), "no data chunk"},
        {"fmt cut short", cut(good, 30), "runs past the end"},
        {"compressed", withByte(good, 20, 2), "not PCM"},
        {"24-bit", withByte(withByte(good, 34, 24), 32, 3), "24 bits"},
        {"six channels", withByte(withByte(good, 22, 6), 32, 12), "6 channels"},
        {"rate 0", withByte(withByte(withByte(good, 24, 0), 25, 0), 26, 0), "sample rate 0"},
        {"block size lies", withByte(good, 32, 4), "block size 4"},
        {"data before fmt", dataFirst(), "before the fmt chunk"},
        {"odd data size for 16-bit", wav(1, 44100, 16, {1, 2, 3}), "not whole frames"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // Only plat::Error is caught; an exception of another type escapes and fails the test.
        try {
            plat::decodeWave(c.file, "files/se_sand.wav");
            ADD_FAILURE() << "no error";
        } catch (const plat::Error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("files/se_sand.wav"), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }
}

}  // namespace

namespace {

// Every cut-off prefix of a file is refused; every single-byte change to its headers is either
// decoded or refused with plat::Error; nothing reads past the data (run under the address
// sanitizer).
TEST(Wave, DamageAnywhereIsRefusedOrSurvived) {
    auto good = wav(2, 22050, 16, constant16(10, 1000));
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<unsigned char> prefix(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_THROW(plat::decodeWave(prefix, "p.wav"), plat::Error) << n << " bytes";
    }
    int refused = 0;
    // 44 is the header's length. Some writes repeat the value already there, so decoding without
    // an error must be allowed.
    for (std::size_t at = 0; at < 44; ++at) {
        for (unsigned char b : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            auto v = good;
            v[at] = b;
            try {
                plat::decodeWave(v, "p.wav");
            } catch (const plat::Error& e) {
                ++refused;
                EXPECT_NE(std::string(e.what()).find("p.wav"), std::string::npos);
            }
        }
    }
    // Without this the loop would also pass if decodeWave accepted every change.
    EXPECT_GT(refused, 0);
}

}  // namespace
