// SPDX-License-Identifier: MIT
// Builds small WAV images in memory for the audio tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testwav {

inline void put16(std::vector<unsigned char>& v, unsigned x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
inline void put32(std::vector<unsigned char>& v, std::uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
inline void tag(std::vector<unsigned char>& v, const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(t[i]));
}

// A PCM WAV image; `pcm` is the raw data chunk.
inline std::vector<unsigned char> wav(unsigned channels, std::uint32_t rate, unsigned bits,
                                      const std::vector<unsigned char>& pcm) {
    std::vector<unsigned char> v;
    tag(v, "RIFF");
    put32(v, static_cast<std::uint32_t>(36 + pcm.size()));
    tag(v, "WAVE");
    tag(v, "fmt ");
    put32(v, 16);
    put16(v, 1);
    put16(v, channels);
    put32(v, rate);
    put32(v, rate * channels * bits / 8);
    put16(v, channels * bits / 8);
    put16(v, bits);
    tag(v, "data");
    put32(v, static_cast<std::uint32_t>(pcm.size()));
    v.insert(v.end(), pcm.begin(), pcm.end());
    return v;
}

// `frames` frames of 16-bit mono PCM all holding `value`.
inline std::vector<unsigned char> constant16(int frames, std::int16_t value) {
    std::vector<unsigned char> pcm;
    for (int i = 0; i < frames; ++i) put16(pcm, static_cast<std::uint16_t>(value));
    return pcm;
}

}  // namespace testwav
