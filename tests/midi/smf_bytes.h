// SPDX-License-Identifier: MIT
// Builds Standard MIDI File bytes inside a test: header, track chunks, variable-length numbers.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace smf {

using Bytes = std::vector<unsigned char>;

// Splits v into groups of seven bits, lowest first, putting each higher group in front with its
// top bit set, so only the last byte has that bit clear. 384 gives 83 00, and 0 still gives one
// byte, 00. Values above 0x0FFFFFFF take five bytes, one more than the format allows.
inline Bytes vlq(std::uint32_t v) {
    Bytes out{static_cast<unsigned char>(v & 0x7F)};
    while (v >>= 7) out.insert(out.begin(), static_cast<unsigned char>(0x80 | (v & 0x7F)));
    return out;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Each field is stored high byte first and keeps only its low 16 bits: a division of 500 becomes
// 01 F4.
inline Bytes header(int format, int tracks, int division) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6,
            static_cast<unsigned char>(format >> 8), static_cast<unsigned char>(format),
            static_cast<unsigned char>(tracks >> 8), static_cast<unsigned char>(tracks),
            static_cast<unsigned char>(division >> 8), static_cast<unsigned char>(division)};
}

// A track chunk around `events` (delta times and events as they stand in the file).
inline Bytes track(const Bytes& events) {
    // The length covers just what is passed in; no end of track is added, so `events` must bring
    // its own.
    const auto n = static_cast<std::uint32_t>(events.size());
    Bytes out{'M', 'T', 'r', 'k', static_cast<unsigned char>(n >> 24),
              static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 8),
              static_cast<unsigned char>(n)};
    append(out, events);
    return out;
}

inline Bytes song(int format, int division, std::initializer_list<Bytes> tracks) {
    Bytes out = header(format, static_cast<int>(tracks.size()), division);
    for (const Bytes& t : tracks) append(out, track(t));
    return out;
}

// Event pieces.
inline Bytes ev(std::uint32_t delta, std::initializer_list<unsigned char> bytes) {
    Bytes out = vlq(delta);
    // Copied as given, so the status byte must be included unless running status is meant.
    out.insert(out.end(), bytes);
    return out;
}
inline Bytes meta(std::uint32_t delta, unsigned char type, const Bytes& data) {
    Bytes out = vlq(delta);
    out.push_back(0xFF);
    out.push_back(type);
    append(out, vlq(static_cast<std::uint32_t>(data.size())));
    append(out, data);
    return out;
}
// The length counts the bytes after F0, so a closing F7 belongs in `afterF0`.
inline Bytes sysex(std::uint32_t delta, const Bytes& afterF0) {
    Bytes out = vlq(delta);
    out.push_back(0xF0);
    append(out, vlq(static_cast<std::uint32_t>(afterF0.size())));
    append(out, afterF0);
    return out;
}
inline Bytes eot(std::uint32_t delta = 0) { return meta(delta, 0x2F, {}); }
// `us` is microseconds per quarter note, cut to 24 bits: 500000 (120 bpm) gives 07 A1 20.
inline Bytes tempo(std::uint32_t delta, std::uint32_t us) {
    return meta(delta, 0x51, {static_cast<unsigned char>(us >> 16),
                              static_cast<unsigned char>(us >> 8), static_cast<unsigned char>(us)});
}
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) append(out, p);
    return out;
}

}  // namespace smf
