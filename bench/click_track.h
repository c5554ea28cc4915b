// SPDX-License-Identifier: MIT
// A click track for the synthesizer timing benchmark, and the analysis of its audio: where each
// click begins and how far the beginnings stray from an even grid.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "midi_song_gen.h"

namespace clicktrack {

constexpr int kClicks = 80;
constexpr int kSpacingMs = 100;
constexpr int kFirstMs = 200;
constexpr int kRate = 44100;

// One track, 1 ms per tick (division 500 at the default 500000 us per quarter note): a wood
// block on the drum channel every 100 ms, each held for 40 ms.
inline std::vector<unsigned char> song() {
    std::vector<unsigned char> t;
    int at = 0;
    auto event = [&](int ms, std::initializer_list<unsigned char> bytes) {
        benchsong::vlq(t, static_cast<std::uint32_t>(ms - at));
        t.insert(t.end(), bytes);
        at = ms;
    };
    for (int i = 0; i < kClicks; ++i) {
        const int on = kFirstMs + i * kSpacingMs;
        event(on, {0x99, 76, 110});  // note on, channel 10: high wood block
        event(on + 40, {0x89, 76, 0});
    }
    event(at + 400, {0xFF, 0x2F, 0x00});  // end of track
    return benchsong::oneTrackMs(t);
}

// The frames where a click begins in interleaved stereo audio: the first frame that reaches a
// third of the loudest one, then nothing for 50 ms.
inline std::vector<double> onsets(const std::vector<float>& stereo) {
    const std::size_t frames = stereo.size() / 2;
    float peak = 0;
    for (std::size_t i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(stereo[2 * i] + stereo[2 * i + 1]));
    std::vector<double> found;
    if (peak == 0) return found;
    const float threshold = peak / 3;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::fabs(stereo[2 * i] + stereo[2 * i + 1]) >= threshold) {
            found.push_back(static_cast<double>(i));
            i += kRate / 20;
        }
    }
    return found;
}

struct Deviation {
    double peakToPeakMs = 0;
    double stdMs = 0;
    double spacingMs = 0;                  // of the fitted grid, in the audio's own frames
    double shortestMs = 0, longestMs = 0;  // the intervals between neighbours
};

// The onsets against the straight line that fits them best (least squares): a device clock that
// runs a little fast or slow tilts the line and is not counted.
inline Deviation deviation(const std::vector<double>& at) {
    Deviation d;
    const double n = static_cast<double>(at.size());
    if (at.size() < 3) return d;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x, sy += at[i], sxx += x * x, sxy += x * at[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double start = (sy - slope * sx) / n;
    double lo = 1e300, hi = -1e300, sq = 0;
    d.shortestMs = 1e300;
    d.longestMs = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const double r = at[i] - (start + slope * static_cast<double>(i));
        lo = std::min(lo, r), hi = std::max(hi, r), sq += r * r;
        if (i > 0) {
            d.shortestMs = std::min(d.shortestMs, at[i] - at[i - 1]);
            d.longestMs = std::max(d.longestMs, at[i] - at[i - 1]);
        }
    }
    const double ms = 1000.0 / kRate;
    d.peakToPeakMs = (hi - lo) * ms;
    d.stdMs = std::sqrt(sq / n) * ms;
    d.spacingMs = slope * ms;
    d.shortestMs *= ms;
    d.longestMs *= ms;
    return d;
}

}  // namespace clicktrack
