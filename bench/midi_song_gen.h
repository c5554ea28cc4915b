// SPDX-License-Identifier: MIT
// Generates large Standard MIDI Files for the MIDI player benchmarks: 16 tracks of notes with
// running status, tempo changes in the first track.
#pragma once
#include <cstdint>
#include <vector>

namespace benchsong {

inline void vlq(std::vector<unsigned char>& out, std::uint32_t v) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = static_cast<unsigned char>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<unsigned char>(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

// A format-0 file holding one track's events, with division 500: at the default tempo of
// 500000 us per quarter note, one tick is one millisecond.
inline std::vector<unsigned char> oneTrackMs(const std::vector<unsigned char>& track) {
    std::vector<unsigned char> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xF4};
    const auto n = static_cast<std::uint32_t>(track.size());
    out.insert(out.end(), {'M', 'T', 'r', 'k', static_cast<unsigned char>(n >> 24),
                           static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 8),
                           static_cast<unsigned char>(n)});
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// About `events` events in all (channel events plus a tempo change every 1000 events of the
// first track).
inline std::vector<unsigned char> make(std::size_t events, int tracks = 16) {
    std::vector<unsigned char> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0,
                                   static_cast<unsigned char>(tracks), 0x01, 0xE0};  // 480/quarter
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int t = 0; t < tracks; ++t) {
        std::vector<unsigned char> body;
        const std::size_t n = events / static_cast<std::size_t>(tracks);
        const unsigned char on = static_cast<unsigned char>(0x90 | (t & 15));
        bool running = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (t == 0 && i % 1000 == 0) {
                vlq(body, 0);
                const std::uint32_t us = 400000 + rnd() % 200000;
                body.insert(body.end(), {0xFF, 0x51, 0x03, static_cast<unsigned char>(us >> 16),
                                         static_cast<unsigned char>(us >> 8),
                                         static_cast<unsigned char>(us)});
                running = false;
                continue;
            }
            vlq(body, rnd() % 40);
            if (!running) body.push_back(on);
            running = true;
            body.push_back(static_cast<unsigned char>(36 + rnd() % 48));
            body.push_back(static_cast<unsigned char>(i % 2 ? 0 : 1 + rnd() % 126));  // on / off
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        const auto len = static_cast<std::uint32_t>(body.size());
        out.insert(out.end(), {'M', 'T', 'r', 'k', static_cast<unsigned char>(len >> 24),
                               static_cast<unsigned char>(len >> 16),
                               static_cast<unsigned char>(len >> 8),
                               static_cast<unsigned char>(len)});
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

}  // namespace benchsong
