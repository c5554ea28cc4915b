// SPDX-License-Identifier: MIT
// Which frame of an audio stream plays at a given moment, learnt from the moments the device
// asks for its buffers. Internal to the platform layer.
//
// The moments jitter with the scheduler (SDL's disk driver even paces itself with sleeps),
// while the frames follow the device's own clock, which runs a little faster or slower than the
// steady clock. A delay-locked loop (as in F. Adriaensen, "Using a DLL to filter time") smooths
// the moments into a line with the device's own rate: a message placed by it lands where it
// belongs however late a single buffer was asked for.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>

namespace plat {

class AudioClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit AudioClock(int sampleRate) : sampleRate_(sampleRate) {}

    // The device asks at `now` for `frames` frames starting at frame `first`. Frames that do
    // not follow on from the last buffer, or a moment far off the line (the device stalled),
    // start the line afresh.
    void buffer(TimePoint now, std::int64_t first, int frames);
    // The frame that plays at `t` by the smoothed line, with a fraction; any moment, also one
    // outside the current buffer. Only after a first buffer().
    double frameAt(TimePoint t) const;
    // Forgets the line: the next buffer starts it afresh.
    void restart() { started_ = false; }
    // How often the line was started afresh because the device stalled or skipped frames.
    std::uint64_t lost() const { return lost_; }

  private:
    void start(TimePoint now, std::int64_t first, int frames);

    int sampleRate_;
    bool started_ = false;
    std::uint64_t lost_ = 0;
    TimePoint origin_{};
    static constexpr std::size_t kRecent = 9;
    std::array<double, kRecent> recent_{};  // the last buffers' errors
    std::size_t buffers_ = 0;               // since the line was started
    double since_ = 0;           // seconds from origin_ at which the bandwidth steps began
    double averageError_ = 0;    // how late the device asks, against the line, on average
    std::int64_t first_ = 0;     // the current buffer's first frame
    std::int64_t expected_ = 0;  // the frame the next buffer should start with
    double start_ = 0;           // seconds from origin_ at which the current buffer starts
    double next_ = 0;            // ... and the next one should
    double secondsPerFrame_ = 0;
};

}  // namespace plat
