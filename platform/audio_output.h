// SPDX-License-Identifier: MIT
// The program's one audio output: an SDL device mixing the effect channel with further sources.
//
// The device opens on first use, at 44100 Hz stereo float, on the driver SDL_AUDIODRIVER names
// (or SDL's default). When no driver can open a device (no sound card), it falls back once to
// SDL's "dummy" driver, says so once on stderr, and everything plays silently.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

struct SoundEffect;

// Something that makes sound continuously, such as the synthesizer.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Fills `stereo` with `frames` interleaved frames (left, right) at kSampleRate, values in
    // -1..1. Runs on the audio thread: no locks that an interface thread may hold for long, no
    // waiting.
    virtual void render(float* stereo, int frames) = 0;
};

class AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;
    // The level at which effects are mixed. They are mastered close to full scale, while the
    // synthesizer's music peaks some 11 dB lower; at half their level the book sound over the
    // title music is a few decibels under it over its whole span and a few over it at its
    // loudest, and the sum keeps its headroom.
    static constexpr float kEffectGain = 0.5f;

    // The program's output, which opens the sound device on first use.
    static AudioOutput& instance();
    // An output that never opens a device and mixes only when mix() is called (tests, benchmarks).
    AudioOutput() = default;

    // Mixes `source` in from now on. The source must outlive its registration.
    void addSource(AudioSource* source);
    // Stops mixing `source`; when this returns its render() is not running and will not be
    // called again.
    void removeSource(AudioSource* source);

    // Plays `effect` on the effect channel, cutting the one still playing; nullptr stops it.
    void playEffect(std::shared_ptr<const SoundEffect> effect);

    // The player's volumes, as gains from 0 to 1: the sources (the music) and the effect
    // channel. Heard from the next buffer on.
    void setMusicVolume(float gain) { musicVolume_ = gain; }
    void setEffectVolume(float gain) { effectVolume_ = gain; }
    float musicVolume() const { return musicVolume_; }
    float effectVolume() const { return effectVolume_; }

    // Whether a program plays silently when no sound device opens (the default), or goes
    // without a device at all so that it can end instead (velmora-midi play). Set before the
    // first use.
    void setSilentFallback(bool on) { silentFallback_ = on; }
    // Why the sound device did not open; empty when it did or was not tried.
    std::string failure() const {
        std::lock_guard lock(deviceMutex_);
        return failure_;
    }

    // Closes the device (before SDL shuts down, or in tests to pick another driver). Sources
    // stay registered; the next use opens the device again.
    void close();

    // Mixes `frames` frames of every source and the effect channel (at half its level) into
    // `stereo`, as the device does, and bends the sum softly below full scale; public for the
    // benchmark and the tests.
    void mix(float* stereo, int frames);

  private:
    void open();
    static void callback(void* self, std::uint8_t* stream, int len);

    mutable std::mutex deviceMutex_;  // opening and closing
    std::uint32_t device_ = 0;
    bool silentFallback_ = true;
    std::string failure_;
    bool opened_ = false;
    bool useDevice_ = false;

    std::atomic<float> musicVolume_{1.0f};
    std::atomic<float> effectVolume_{1.0f};

    std::mutex mixMutex_;  // everything below; held for a whole mix
    std::vector<AudioSource*> sources_;
    std::vector<float> scratch_;
    std::shared_ptr<const SoundEffect> effect_;
    std::size_t effectPos_ = 0;
};

}  // namespace plat
