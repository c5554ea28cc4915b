// SPDX-License-Identifier: MIT
// The delay-locked loop behind AudioClock.
#include "platform/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The loop's bandwidth, narrowed step by step after a start: it locks on within a couple of
// seconds, then follows the device ever more slowly, so that the jitter of single buffers
// (several milliseconds on a busy machine, where SDL's disk driver wanders like a random walk)
// hardly bends the line.
double bandwidthHz(double secondsSinceStart) {
    if (secondsSinceStart < 2.0) return 0.2;
    if (secondsSinceStart < 5.0) return 0.05;
    return 0.01;
}
// The loop takes the median error of the last few buffers, at most kErrorClamp: a buffer asked
// for late because its thread woke late (the usual outlier on a busy machine, and a one-sided
// one) is then not taken for a change of the device's rate; a real change still gets through,
// a few milliseconds at a time.
constexpr double kErrorClamp = 0.005;
// The device running this far ahead of the line (averaged over kAverageSeconds) would make
// messages miss their places, and this far behind it adds to the latency: the loop goes back to
// its first step to catch up, without a jump. Ahead matters sooner.
constexpr double kAheadSeconds = 0.030;
constexpr double kBehindSeconds = 0.080;
constexpr double kAverageSeconds = 0.3;
// A buffer asked for this far off the line means the device stalled or was away.
constexpr double kLostSeconds = 0.25;

}  // namespace

void AudioClock::start(TimePoint now, std::int64_t first, int frames) {
    started_ = true;
    origin_ = now;
    since_ = 0;
    first_ = first;
    expected_ = first + frames;
    secondsPerFrame_ = 1.0 / sampleRate_;
    start_ = 0;
    next_ = frames * secondsPerFrame_;
    averageError_ = 0;
    buffers_ = 0;
}

void AudioClock::buffer(TimePoint now, std::int64_t first, int frames) {
    if (frames <= 0) return;
    const double t = std::chrono::duration<double>(now - origin_).count();
    const double error = t - next_;
    if (!started_ || first != expected_ || std::fabs(error) > kLostSeconds) {
        if (started_) ++lost_;
        start(now, first, frames);
        return;
    }
    const double period = frames * secondsPerFrame_;
    averageError_ += period / kAverageSeconds * (error - averageError_);
    if ((averageError_ < -kAheadSeconds || averageError_ > kBehindSeconds) && t - since_ > 2.0)
        since_ = t;
    const double omega = 2 * M_PI * bandwidthHz(t - since_) * period;
    recent_[buffers_++ % recent_.size()] = error;
    std::array<double, kRecent> sorted = recent_;
    const std::size_t n = std::min<std::size_t>(buffers_, kRecent);
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
    double taken = std::clamp(sorted[n / 2], -kErrorClamp, kErrorClamp);
    if (buffers_ == kRecent) {
        // The first buffer, which placed the line, may itself have been asked for late: once a
        // few more have come, the line moves once onto their median, before it learns the rate.
        next_ += sorted[n / 2];
        for (double& e : recent_) e -= sorted[n / 2];
        averageError_ = 0;
        taken = 0;
    }
    // The current buffer starts where the line predicted; the error only bends what follows.
    start_ = next_;
    first_ = first;
    expected_ = first + frames;
    next_ += std::sqrt(2.0) * omega * taken + period;
    secondsPerFrame_ += omega * omega * taken / frames;
}

double AudioClock::frameAt(TimePoint t) const {
    const double s = std::chrono::duration<double>(t - origin_).count();
    return static_cast<double>(first_) + (s - start_) / secondsPerFrame_;
}

}  // namespace plat
