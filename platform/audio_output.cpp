// SPDX-License-Identifier: MIT
// The SDL audio device, its one-time fallback to the dummy driver, and the mixer.
#include "platform/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/i18n.h"
#include "platform/alsa_quiet.h"
#include "platform/diagnostics.h"
#include "platform/sound.h"

namespace plat {

namespace {

// Above the knee the sum is bent smoothly (tanh, with slope 1 at the knee) towards a ceiling it
// never reaches, instead of being cut off: no clipped samples, and nothing at full scale.
constexpr float kKnee = 0.6f;
constexpr float kCeiling = 0.97f;

float softLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return std::copysign(std::min(bent, kCeiling), x);
}

// SDL keeps an error buffer for each thread that calls it, and frees it only for threads SDL
// made itself. The device may be opened from one of ours (the thread that loads the sound font,
// a timer's): that thread frees its buffer as it ends.
struct SdlThreadState {
    bool used = false;
    ~SdlThreadState() {
        if (used) SDL_TLSCleanup();
    }
};
thread_local SdlThreadState sdlThread;

}  // namespace

AudioOutput& AudioOutput::instance() {
    // Never destroyed: the audio thread may still run while static objects go away at exit.
    static AudioOutput* output = [] {
        auto* o = new AudioOutput;
        o->useDevice_ = true;
        return o;
    }();
    return *output;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int len) {
    static_cast<AudioOutput*>(self)->mix(reinterpret_cast<float*>(stream),
                                         len / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::open() {
    std::lock_guard lock(deviceMutex_);
    if (opened_ || !useDevice_) return;
    opened_ = true;
    sdlThread.used = true;
    quietAlsaLib();

    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // 23 ms: short enough for effects to start promptly
    want.callback = &AudioOutput::callback;
    want.userdata = this;

    auto tryOpen = [&]() -> SDL_AudioDeviceID {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return id;
    };
    SDL_AudioDeviceID id = tryOpen();
    if (id == 0) {
        // A reopen after close() fails the same way: say it once per process.
        static bool said = false;
        std::string why = SDL_GetError();
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        failure_ = std::string(driver ? driver : "default driver") + (why.empty() ? "" : ": ") + why;
        if (!silentFallback_) return;
        if (!said)
            diagnostic(_("cannot open a sound device") + (" (" + failure_ + "); ") +
                       _("going on without sound"));
        said = true;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = tryOpen();
    }
    device_ = id;
    if (id != 0) SDL_PauseAudioDevice(id, 0);
}

void AudioOutput::close() {
    std::lock_guard lock(deviceMutex_);
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a mix in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    device_ = 0;
    opened_ = false;
}

void AudioOutput::addSource(AudioSource* source) {
    open();
    std::lock_guard lock(mixMutex_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioOutput::removeSource(AudioSource* source) {
    std::lock_guard lock(mixMutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioOutput::playEffect(std::shared_ptr<const SoundEffect> effect) {
    open();
    {
        std::lock_guard lock(mixMutex_);
        effect_.swap(effect);
        effectPos_ = 0;
    }
    // `effect` now holds the one cut off; it is released here, off the audio thread.
}

void AudioOutput::mix(float* stereo, int frames) {
    const std::size_t n = static_cast<std::size_t>(frames) * 2;
    std::fill(stereo, stereo + n, 0.0f);
    std::lock_guard lock(mixMutex_);
    if (!sources_.empty() && scratch_.size() < n) scratch_.resize(n);
    const float music = musicVolume_, effects = effectVolume_;
    for (AudioSource* source : sources_) {
        source->render(scratch_.data(), frames);
        for (std::size_t i = 0; i < n; ++i) stereo[i] += music * scratch_[i];
    }
    if (effect_) {
        const std::vector<float>& s = effect_->samples;
        std::size_t take = std::min(n, s.size() - std::min(s.size(), effectPos_));
        const float gain = kEffectGain * effects;
        for (std::size_t i = 0; i < take; ++i) stereo[i] += gain * s[effectPos_ + i];
        effectPos_ += take;
    }
    for (std::size_t i = 0; i < n; ++i) stereo[i] = softLimit(stereo[i]);
}

void playEffect(std::shared_ptr<const SoundEffect> effect) {
    if (!effect) return;
    AudioOutput::instance().playEffect(std::move(effect));
}

}  // namespace plat
