// The audio output: mixing sources with the effect channel, and an effect cutting the previous
// one in the real device's output (captured with SDL's disk driver).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio_output.h"
#include "platform/sound.h"
#include "platform/wave.h"
#include "test_wave_builder.h"

namespace {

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

TEST(AudioOutput, MixesSourcesWithTheEffectAndClamps) {
    plat::AudioOutput out;  // no device: mixes only here
    Constant a(0.25f), b(0.5f);
    out.addSource(&a);
    out.addSource(&b);
    out.playEffect(constantEffect(3, 16384, "half"));  // 0.5 for three frames
    std::vector<float> buf(2 * 5);
    out.mix(buf.data(), 5);
    // 0.25 + 0.5 + 0.5 clamped to 1 while the effect lasts, then the sources alone.
    std::vector<float> want = {1, 1, 1, 1, 1, 1, 0.75f, 0.75f, 0.75f, 0.75f};
    EXPECT_EQ(buf, want);

    out.removeSource(&a);
    out.playEffect(constantEffect(2, -8192, "quarter"));  // replaces the finished effect
    out.mix(buf.data(), 3);
    EXPECT_EQ(std::vector<float>(buf.begin(), buf.begin() + 6),
              (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f}));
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

// Reads the float samples SDL's disk driver wrote.
std::vector<float> readFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> v(bytes.size() / sizeof(float));
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
    return v;
}

TEST(AudioOutput, ANewEffectCutsTheOneStillPlaying) {
    auto& out = plat::AudioOutput::instance();
    out.close();
    std::string file = testing::TempDir() + "velmora_effects_" + std::to_string(getpid()) + ".raw";
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    std::string saved = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    auto first = constantEffect(44100, 8192, "first");     // one second at 0.25
    auto second = constantEffect(4410, -16384, "second");  // a tenth of a second at -0.5
    plat::playEffect(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    plat::playEffect(second);
    // The device writes in real time; a busy machine may lag, so wait until the second effect
    // has been written whole (or give up after three seconds), plus a little silence.
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto sofar = readFloats(file);
        if (std::count(sofar.begin(), sofar.end(), -0.5f) >= 2 * 4410) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out.close();
    if (oldDriver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    std::vector<float> s = readFloats(file);
    std::remove(file.c_str());
    ASSERT_GT(s.size(), 2u * 4410) << "the disk driver wrote too little";
    std::size_t firstCount = 0, secondCount = 0, others = 0, firstAfterSecond = 0;
    for (float x : s) {
        if (x == 0.25f) {
            ++firstCount;
            if (secondCount) ++firstAfterSecond;
        } else if (x == -0.5f) {
            ++secondCount;
        } else if (x != 0.0f) {
            ++others;  // 0.25 - 0.5 would show the two overlapping
        }
    }
    EXPECT_GT(firstCount, 0u);
    EXPECT_LT(firstCount, 2u * 44100 / 2) << "the first effect was not cut off";
    EXPECT_EQ(secondCount, 2u * 4410) << "the second effect plays whole";
    EXPECT_EQ(firstAfterSecond, 0u);
    EXPECT_EQ(others, 0u);
}

}  // namespace
