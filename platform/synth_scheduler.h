// SPDX-License-Identifier: MIT
// The synthesizer's messages, each played at its own sample position. Internal to the platform
// layer.
//
// The sequencer's messages arrive on its timer thread in 5 ms steps, while the audio device
// asks for a whole buffer (23 ms) at a time; played on arrival, every message of a buffer's
// period would start with the next buffer, and a steady rhythm would wobble by a buffer. So each
// message carries the moment it was due, and the audio thread renders every buffer in pieces
// that end where the next message belongs: a fixed latency after its due moment, by the
// device's own clock (AudioClock). FluidSynth starts what a message asks for at its next block
// of 64 frames, so a message sounds within 1.45 ms of its place. One that comes too late for
// its place plays at the start of the buffer being rendered; messages always play in the order
// they were sent.
//
// Out of real time (offline rendering, or no audio device pulling), every message plays at once.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio_clock.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace plat {

// What a message asks of the synthesizer.
enum class SynthCommand : std::uint8_t {
    Short,     // a channel or system message: status | data1 << 8 | data2 << 16
    Sysex,     // a system-exclusive message, without its F0 and F7
    NotesOff,  // the device reset: sustain released, notes off on every channel
    PowerOn,   // every channel back to its power-on state (a device was opened)
    SoundsOff  // every voice cut at once (a device was closed)
};

class SynthScheduler {
  public:
    using Clock = std::chrono::steady_clock;
    // A due moment that means "as soon as the messages before it have played", for a clock
    // that is not the real one (the headless backend's virtual time).
    static constexpr Clock::time_point kNow = Clock::time_point::min();
    // How long after its due moment a message plays, beyond one buffer of the device: room for
    // the sequencer's 5 ms period, a late wake-up of its thread, and the device asking for a
    // buffer earlier than the smoothed clock expects.
    static constexpr double kMarginSeconds = 0.040;

    SynthScheduler(fluid_synth_t* synth, int sampleRate);

    // Real time on: messages wait for their place in the rendered audio. Off (the start): each
    // message plays at once, and turning it off plays every message still waiting.
    void setRealTime(bool on);

    // Any thread. `data` is read before the call returns.
    void send(SynthCommand command, std::uint32_t message, Clock::time_point due);
    void sendSysex(const unsigned char* data, std::size_t length, Clock::time_point due);

    // The audio thread: the next `frames` interleaved stereo frames, asked for at `now`.
    void render(float* stereo, int frames, Clock::time_point now);

    // Messages that came too late for their place, and how often the device's clock was lost,
    // since the start (for measurements).
    std::uint64_t lateMessages() const { return late_.load(std::memory_order_relaxed); }
    std::uint64_t clockLost() const { return lost_.load(std::memory_order_relaxed); }

  private:
    struct Entry {
        Clock::time_point due{};
        SynthCommand command = SynthCommand::Short;
        std::uint32_t message = 0;
        std::vector<unsigned char> data;  // keeps its capacity: the audio thread never frees
    };

    Entry& pushLocked(Clock::time_point due);
    void applyLocked(const Entry& e);
    void playAllLocked();
    void write(float* stereo, int from, int to);

    fluid_synth_t* synth_;
    int sampleRate_;
    std::mutex mutex_;  // everything below; held only for a push, or to apply one message
    bool realTime_ = false;
    std::vector<Entry> ring_;
    std::size_t head_ = 0, count_ = 0;
    Clock::time_point lastDue_ = kNow;
    AudioClock clock_;
    std::int64_t frame_ = 0;  // the first frame of the next buffer (audio thread)
    std::atomic<std::uint64_t> late_{0};
    std::atomic<std::uint64_t> lost_{0};
};

}  // namespace plat
