// SPDX-License-Identifier: MIT
// The one FluidSynth instance of the program, shared by every open of the synth device.
// Internal to the platform layer.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio_output.h"
#include "platform/synth_scheduler.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace plat {

class SynthEngine : public AudioSource {
  public:
    // The engine, created (and the sound font loaded) on the first call; nullptr when it cannot
    // start, with the reason in `why`.
    static SynthEngine* get(std::string* why);
    // The engine if it is there, without waiting: nullptr with `*loading` true while another
    // thread is creating it or is to create it (expectCreation), nullptr with `*loading` false
    // when it was never begun or failed.
    static SynthEngine* ifReady(bool* loading);
    // Another thread will call get() soon: until it has, ifReady says the engine is loading.
    static void expectCreation();
    // Frees the engine and its sound font when no device is open and no renderer exists; the
    // next get() starts it again. False when it is in use (or was never started).
    static bool release();

    fluid_synth_t* synth() { return synth_; }
    // Every message for the synthesizer goes through here, in real time to its place in the
    // audio, offline at once.
    SynthScheduler& scheduler() { return *scheduler_; }

    // A device was opened or closed: the engine is mixed into the audio output while at least
    // one device is open and no offline renderer exists.
    void deviceOpened();
    void deviceClosed();
    void offlineBegin();
    void offlineEnd();

    void render(float* stereo, int frames) override;
    int sampleRate() const { return sampleRate_; }

  private:
    SynthEngine() = default;
    void update();

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<SynthScheduler> scheduler_;
    std::mutex mutex_;  // the counts below
    int open_ = 0;
    int offline_ = 0;
    bool attached_ = false;
    int sampleRate_ = AudioOutput::kSampleRate;
};

}  // namespace plat
