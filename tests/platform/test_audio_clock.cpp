// SPDX-License-Identifier: MIT
// The audio device's clock: the line learnt from the moments buffers are asked for follows a
// device that runs off the steady clock and jitters, and starts afresh when the device stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio_clock.h"

namespace {

using plat::AudioClock;
using namespace std::chrono;

constexpr int kRate = 44100;
constexpr int kBuffer = 1024;
const AudioClock::TimePoint kStart = AudioClock::TimePoint{} + seconds(100);

// A device whose own clock runs `skew` off the steady clock (`skewAfter` from frame `turnsAt`
// on), asking for buffer k at its true moment plus a scattered jitter of up to `jitterMs` that
// does not add up over time; every `lateEvery`th buffer is asked for `lateMs` late besides, as
// when the audio thread wakes late on a busy machine.
struct Device {
    double skew = 0;
    double jitterMs = 0;
    std::int64_t turnsAt = INT64_MAX;
    double skewAfter = 0;
    int lateEvery = 0;
    double lateMs = 0;
    double secondsAt(std::int64_t frame) const {
        if (frame <= turnsAt) return frame / (kRate * (1 + skew));
        return turnsAt / (kRate * (1 + skew)) + (frame - turnsAt) / (kRate * (1 + skewAfter));
    }
    AudioClock::TimePoint trueMoment(std::int64_t frame) const {
        return kStart + duration_cast<nanoseconds>(duration<double>(secondsAt(frame)));
    }
    AudioClock::TimePoint asks(std::int64_t k) const {
        double jitter = jitterMs * ((k * 7919) % 101 - 50) / 50.0;  // -1 .. 1
        if (lateEvery > 0 && k % lateEvery == 0) jitter += lateMs;
        return trueMoment(k * kBuffer) +
               duration_cast<nanoseconds>(duration<double>(jitter / 1000));
    }
};

// How far, in milliseconds, the line puts the middle of each buffer (where messages are placed)
// from the device's true clock, from second `from` to second `to`.
struct Error {
    double lowest = 1e9, highest = -1e9;
};
Error runDevice(AudioClock& clock, const Device& d, double from, double to) {
    Error e;
    for (std::int64_t k = 0; k * kBuffer < to * kRate; ++k) {
        clock.buffer(d.asks(k), k * kBuffer, kBuffer);
        const std::int64_t frame = k * kBuffer + kBuffer / 2;
        const double ms = (clock.frameAt(d.trueMoment(frame)) - frame) * 1000.0 / kRate;
        if (frame >= from * kRate)
            e.lowest = std::min(e.lowest, ms), e.highest = std::max(e.highest, ms);
    }
    return e;
}

TEST(AudioClock, FollowsADeviceThatRunsOffTheSteadyClockAndJitters) {
    struct Case {
        double skew, jitterMs;
        int lateEvery;
    };
    const Case cases[] = {{0, 0, 0},    {0.005, 0, 0}, {-0.01, 0, 0}, {0, 4, 0},
                          {0.01, 4, 0}, {-0.01, 4, 0}, {0, 1, 7},     {-0.01, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("skew " + std::to_string(c.skew) + ", jitter " + std::to_string(c.jitterMs) +
                     ", a buffer 15 ms late every " + std::to_string(c.lateEvery));
        AudioClock clock(kRate);
        Device d{c.skew, c.jitterMs};
        d.lateEvery = c.lateEvery;
        d.lateMs = 15;
        const Error e = runDevice(clock, d, 10, 11);
        // A skew is learnt, not carried as an error that grows; what the learning and the
        // jitter leave is a latency a few milliseconds off, well inside the scheduler's margin,
        // that moves far less within a second than the synthesizer's 1.45 ms block.
        EXPECT_LT(std::max(-e.lowest, e.highest), 10.0);
        EXPECT_LT(e.highest - e.lowest, 0.5);
        if (c.skew == 0 && c.jitterMs == 0) {
            EXPECT_LT(std::max(-e.lowest, e.highest), 0.001);
        }
        EXPECT_EQ(clock.lost(), 0u);
    }
}

TEST(AudioClock, CatchesUpWhenTheDeviceTurnsFaster) {
    // Settled on a device that then runs 1% faster: left to the final, slow bandwidth the line
    // would fall further behind than the scheduler's margin (40 ms), and messages would miss
    // their places.
    AudioClock clock(kRate);
    const Error e = runDevice(clock, Device{0, 1, 8 * kRate, 0.01}, 8, 20);
    EXPECT_GT(e.lowest, -35.0);
    EXPECT_LT(e.highest, 80.0) << "the latency ran away";
    EXPECT_EQ(clock.lost(), 0u);
}

TEST(AudioClock, StartsAfreshWhenTheDeviceStallsOrSkipsFrames) {
    AudioClock clock(kRate);
    Device d{0.003, 2};
    runDevice(clock, d, 0, 3);
    std::int64_t k = 3 * kRate / kBuffer + 1;

    // Half a second with no buffer asked for: the next one starts the line at its own moment.
    const auto late = d.asks(k) + milliseconds(500);
    clock.buffer(late, k * kBuffer, kBuffer);
    EXPECT_EQ(clock.lost(), 1u);
    EXPECT_NEAR(clock.frameAt(late), k * kBuffer, 1e-6);

    // Frames that do not follow on from the last buffer.
    ++k;
    const auto next = late + microseconds(23220);
    clock.buffer(next, k * kBuffer + 4096, kBuffer);
    EXPECT_EQ(clock.lost(), 2u);
    EXPECT_NEAR(clock.frameAt(next), k * kBuffer + 4096, 1e-6);
}

}  // namespace
