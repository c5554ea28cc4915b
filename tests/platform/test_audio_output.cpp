// SPDX-License-Identifier: MIT
// The audio output: mixing sources with the effect channel, and an effect cutting the previous
// one in the real device's output (captured with SDL's disk driver).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "midi/midi_play_v.h"
#include "platform/audio_output.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/wave.h"
#include "test_wave_builder.h"

namespace {

constexpr std::size_t kRateFrames = plat::AudioOutput::kSampleRate;  // one second

std::shared_ptr<const plat::SoundEffect> constantEffect(int frames, std::int16_t value,
                                                        const char* name) {
    return plat::decodeWave(testwav::wav(1, 44100, 16, testwav::constant16(frames, value)), name);
}

class Constant : public plat::AudioSource {
  public:
    explicit Constant(float v) : v_(v) {}
    void render(float* stereo, int frames) override { std::fill(stereo, stereo + 2 * frames, v_); }

  private:
    float v_;
};

TEST(AudioOutput, MixesSourcesWithTheEffectAtHalfItsLevel) {
    plat::AudioOutput out;  // no device: mixes only here
    Constant a(0.1f), b(0.2f);
    out.addSource(&a);
    out.addSource(&b);
    out.playEffect(constantEffect(3, 16384, "half"));  // 0.5 for three frames
    std::vector<float> buf(2 * 5);
    out.mix(buf.data(), 5);
    // 0.1 + 0.2 + 0.5 / 2 while the effect lasts, then the sources alone.
    std::vector<float> want = {0.55f, 0.55f, 0.55f, 0.55f, 0.55f, 0.55f, 0.3f, 0.3f, 0.3f, 0.3f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(buf[i], want[i]) << i;

    out.removeSource(&a);
    out.playEffect(constantEffect(2, -8192, "quarter"));  // replaces the finished effect
    out.mix(buf.data(), 3);
    want = {0.075f, 0.075f, 0.075f, 0.075f, 0.2f, 0.2f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(buf[i], want[i]) << i;
}

// The player's music and effect volumes scale each part of the mix alone: what comes out is the
// music's part times its volume plus the effect's part times its own.
TEST(AudioOutput, TheMusicAndEffectVolumesScaleTheirOwnPartOfTheMix) {
    Constant music(0.2f);
    auto partOf = [&](float musicVolume, float effectVolume) {
        plat::AudioOutput out;
        out.addSource(&music);
        out.playEffect(constantEffect(4, 8192, "quarter"));  // 0.25 as mastered
        out.setMusicVolume(musicVolume);
        out.setEffectVolume(effectVolume);
        std::vector<float> buf(2 * 4);
        out.mix(buf.data(), 4);
        return buf[0];
    };
    const float musicAlone = partOf(1, 0), effectAlone = partOf(0, 1);
    EXPECT_FLOAT_EQ(musicAlone, 0.2f);
    EXPECT_GT(effectAlone, 0.0f);
    const struct {
        float music, effects;
    } cases[] = {{1, 1}, {0.5f, 1}, {1, 0.3f}, {0.16f, 0.64f}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(partOf(c.music, c.effects), c.music * musicAlone + c.effects * effectAlone)
            << "music " << c.music << ", effects " << c.effects;
}

TEST(AudioOutput, BendsALoudSumSoftlyAndNeverReachesFullScale) {
    // Sums from quiet to far too loud, each of either sign: below 0.6 they pass unchanged;
    // above, they are bent down, keep their order (louder stays louder, no flat top) and never
    // reach full scale.
    const float sums[] = {0.3f, 0.59f, 0.61f, 0.7f, 0.9f, 1.0f, 1.2f, 2.0f, 8.0f, 1000.0f};
    float previous[2] = {0, 0};
    for (float sum : sums) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            SCOPED_TRACE(sign * sum);
            plat::AudioOutput out;
            Constant source(sign * sum);
            out.addSource(&source);
            float y[2];
            out.mix(y, 1);
            EXPECT_EQ(y[0], y[1]);
            const float level = sign * y[0];
            if (sum < 0.6f) {
                EXPECT_EQ(level, sum);
            } else {
                EXPECT_LT(level, sum);
            }
            EXPECT_LT(level, 0.98f);
            // Far above the knee the curve is flat to within a float's precision.
            if (sum < 8.0f) {
                EXPECT_GT(level, previous[side]) << "a louder sum came out no louder";
            }
            previous[side] = level;
        }
    }
}

// The program's audio output on SDL's disk driver, which writes what it plays to a file in
// real time; the driver the tests run with is restored afterwards.
class DiskCapture {
  public:
    DiskCapture() {
        plat::AudioOutput::instance().close();
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) saved_ = d;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskCapture() {
        plat::AudioOutput::instance().close();
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        std::remove(file_.c_str());
    }
    // The interleaved stereo samples written so far.
    std::vector<float> samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<float> v(bytes.size() / sizeof(float));
        std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
        return v;
    }
    std::size_t framesWritten() const {
        std::ifstream in(file_, std::ios::binary | std::ios::ate);
        return in ? static_cast<std::size_t>(in.tellg()) / (2 * sizeof(float)) : 0;
    }
    // Stops the device, so that the file holds everything mixed.
    void stop() { plat::AudioOutput::instance().close(); }

  private:
    std::string file_ = testing::TempDir() + "velmora_capture_" + std::to_string(getpid()) + ".raw";
    std::optional<std::string> saved_;
};

TEST(AudioOutput, ANewEffectCutsTheOneStillPlaying) {
    DiskCapture capture;
    // Mixed at half their level: 0.125 for one second, then -0.25 for a tenth of a second.
    auto first = constantEffect(44100, 8192, "first");
    auto second = constantEffect(4410, -16384, "second");
    plat::playEffect(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    plat::playEffect(second);
    // The device writes in real time; a busy machine may lag, so wait until the second effect
    // has been written whole (or give up after three seconds), plus a little silence.
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto sofar = capture.samples();
        if (std::count(sofar.begin(), sofar.end(), -0.25f) >= 2 * 4410) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    capture.stop();

    std::vector<float> s = capture.samples();
    ASSERT_GT(s.size(), 2u * 4410) << "the disk driver wrote too little";
    std::size_t firstCount = 0, secondCount = 0, others = 0, firstAfterSecond = 0;
    for (float x : s) {
        if (x == 0.125f) {
            ++firstCount;
            if (secondCount) ++firstAfterSecond;
        } else if (x == -0.25f) {
            ++secondCount;
        } else if (x != 0.0f) {
            ++others;  // 0.125 - 0.25 would show the two overlapping
        }
    }
    EXPECT_GT(firstCount, 0u);
    EXPECT_LT(firstCount, 2u * 44100 / 2) << "the first effect was not cut off";
    EXPECT_EQ(secondCount, 2u * 4410) << "the second effect plays whole";
    EXPECT_EQ(firstAfterSecond, 0u);
    EXPECT_EQ(others, 0u);
}

double meanSquare(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += double(stereo[i]) * stereo[i];
    return sum / (2.0 * (to - from));
}

TEST(AudioOutput, TheBookSoundOverTheTitleMusicIsAsLoudAsTheMusicAndNothingClips) {
    const std::string files = VELMORA_SOURCE_DIR "/data/files/";
    DiskCapture capture;
    auto book = plat::decodeWave(plat::readFile(files + "se_book.wav"), "se_book");
    // The title music at full volume, from a passage where it plays steadily, on the real
    // synthesizer and the real multimedia timer.
    midi::TMidiPlayV player;
    ASSERT_TRUE(player.LoadFile(files + "1.mid"));
    player.PlayDevices.Add(0, 1);  // the built-in synthesizer
    if (!player.Open()) GTEST_SKIP() << "no synthesizer here";
    player.SetPosition(20000);
    player.SetVolume(127);
    player.Chase(true);
    player.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const std::size_t before = capture.framesWritten();
    plat::playEffect(book);
    const std::size_t effectFrames = book->frames();
    while (capture.framesWritten() < before + effectFrames + kRateFrames / 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    player.Stop();
    player.Close();
    capture.stop();
    const std::vector<float> out = capture.samples();
    ASSERT_GE(out.size() / 2, before + effectFrames + kRateFrames / 2);

    // The effect begins within a buffer or two of the frames written when it was started: find
    // it where the output matches it best.
    auto mismatch = [&](std::size_t at) {
        double sum = 0;
        for (std::size_t i = 0; i < 2 * 4096; ++i) {
            const double d = out[2 * at + i] - 0.5 * book->samples[i];
            sum += d * d;
        }
        return sum;
    };
    std::size_t start = before;
    for (std::size_t at = before; at < before + 4096; ++at)
        if (mismatch(at) < mismatch(start)) start = at;

    // Over the effect's span, how much of the effect is in the output (its least-squares share,
    // whatever gain or limit it went through) against the music playing at the same time.
    double dot = 0, own = 0;
    for (std::size_t i = 0; i < 2 * effectFrames; ++i) {
        dot += double(out[2 * start + i]) * book->samples[i];
        own += double(book->samples[i]) * book->samples[i];
    }
    const double share = dot / own;
    double music = 0;
    for (std::size_t i = 0; i < 2 * effectFrames; ++i) {
        const double m = out[2 * start + i] - share * book->samples[i];
        music += m * m;
    }
    ASSERT_GT(music / (2.0 * effectFrames), 1e-6) << "the music did not play";
    const double effectDb = 10 * std::log10(share * share * own / music);
    EXPECT_LT(std::fabs(effectDb), 6.0) << "the book sound against the music, in dB";
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    EXPECT_LT(peak, 0.99f) << "a sample at full scale";
    // For the record: the loudest tenth of a second of the output against the music before.
    const double musicBefore = meanSquare(out, start - kRateFrames, start - kRateFrames / 20);
    double loudest = 0;
    for (std::size_t at = start; at + kRateFrames / 10 <= start + effectFrames; at += 441)
        loudest = std::max(loudest, meanSquare(out, at, at + kRateFrames / 10));
    std::printf(
        "book sound %+.1f dB against the music (the output's loudest 100 ms %+.1f dB "
        "over the music before it); peak %.2f\n",
        effectDb, 10 * std::log10(loudest / musicBefore), peak);
}

}  // namespace
