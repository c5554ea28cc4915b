// SPDX-License-Identifier: MIT
// Encodes tracks into an SMF: variable-length deltas, running status for repeated channel statuses.
#include "midi_file.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Collects timed events in any order and encodes them as a format 1 Standard MIDI File. The adding
// methods all end in push, which records a tick, a rank and the insertion order; encode sorts a
// copy by these three, turns ticks into deltas and drops repeated status bytes. Rank puts
// note-offs first, then settings, meta and sysex events, then note-ons, so at a shared tick old
// notes end and settings change before new notes sound.
void MidiTrack::push(std::uint32_t tick, int rank, std::vector<std::uint8_t> bytes) {
    events_.push_back({tick, static_cast<std::uint32_t>(events_.size()), rank, std::move(bytes)});
}

void MidiTrack::noteOn(std::uint32_t tick, int ch, int key, int vel) {
    // Velocity is held to at least 1, because a note-on with velocity 0 means note-off. The
    // channel is ORed into the status byte and must be 0 to 15.
    push(tick, 2,
         {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(key),
          static_cast<std::uint8_t>(std::clamp(vel, 1, 127))});
}

void MidiTrack::noteOff(std::uint32_t tick, int ch, int key) {
    // Note-on with velocity 0 shares the status byte with the note-ons, so running status runs on.
    push(tick, 0, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(key), 0});
}

// len must be above 0: at an equal tick the note-off sorts ahead of its own note-on and the note
// would keep sounding.
void MidiTrack::note(std::uint32_t tick, std::uint32_t len, int ch, int key, int vel) {
    noteOn(tick, ch, key, vel);
    noteOff(tick + len, ch, key);
}

void MidiTrack::control(std::uint32_t tick, int ch, int cc, int value) {
    push(tick, 1,
         {static_cast<std::uint8_t>(0xB0 | ch), static_cast<std::uint8_t>(cc),
          static_cast<std::uint8_t>(std::clamp(value, 0, 127))});
}

// A bank select takes effect at the next program change, so it has to come first. All three events
// share tick and rank, and insertion order keeps them in sequence.
void MidiTrack::program(std::uint32_t tick, int ch, int bankMsb, int bankLsb, int prog) {
    control(tick, ch, 0, bankMsb);   // CC0: bank select MSB
    control(tick, ch, 32, bankLsb);  // CC32: bank select LSB
    push(tick, 1, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(prog)});
}

// A 14-bit value, low 7 bits first, with 8192 as no bend: that is sent as 0x00 0x40.
void MidiTrack::pitchBend(std::uint32_t tick, int ch, int value) {
    value = std::clamp(value, 0, 16383);
    push(tick, 1,
         {static_cast<std::uint8_t>(0xE0 | ch), static_cast<std::uint8_t>(value & 0x7F),
          static_cast<std::uint8_t>(value >> 7)});
}

// Seven bits per byte, high group first, with the top bit set on all but the last byte. Groups are
// collected low first and emitted in reverse: 200 becomes 0x81 0x48.
static void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

void MidiTrack::meta(std::uint32_t tick, int type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b = {0xFF, static_cast<std::uint8_t>(type)};
    putVarLen(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    push(tick, 1, std::move(b));
}

void MidiTrack::text(std::uint32_t tick, int type, const std::string& s) {
    meta(tick, type, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// Stored as microseconds per quarter note in three bytes: 120 bpm is 500000, or 07 A1 20. Below
// about 3.6 bpm the value no longer fits.
void MidiTrack::tempo(std::uint32_t tick, double bpm) {
    auto us = static_cast<std::uint32_t>(std::lround(60000000.0 / bpm));
    meta(tick, 0x51,
         {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
          static_cast<std::uint8_t>(us)});
}

// The file format puts a length between F0 and the data. The closing F7 is not added here, so the
// caller's bytes must include it.
void MidiTrack::sysex(std::uint32_t tick, const std::vector<std::uint8_t>& bytesAfterF0) {
    std::vector<std::uint8_t> b = {0xF0};
    putVarLen(b, static_cast<std::uint32_t>(bytesAfterF0.size()));
    b.insert(b.end(), bytesAfterF0.begin(), bytesAfterF0.end());
    push(tick, 1, std::move(b));
}

std::vector<std::uint8_t> MidiTrack::encode() const {
    std::vector<Event> ev = events_;
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.order < b.order;
    });
    std::vector<std::uint8_t> out;
    std::uint32_t last = 0;
    std::uint8_t running = 0;
    for (const Event& e : ev) {
        putVarLen(out, e.tick - last);
        last = e.tick;
        std::uint8_t status = e.bytes[0];
        if (status < 0xF0) {
            // Only a changed status is written. A note-off 480 ticks after a note-on of the same
            // channel is just 83 60, the key and 0.
            if (status != running) out.push_back(status);
            running = status;
            out.insert(out.end(), e.bytes.begin() + 1, e.bytes.end());
        } else {
            running = 0;  // meta and system exclusive events cancel running status
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        }
    }
    putVarLen(out, 0);
    out.insert(out.end(), {0xFF, 0x2F, 0x00});  // end of track
    return out;
}

static void putBE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> encodeMidiFile(const std::vector<MidiTrack>& tracks, int division) {
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
    putBE(out, 6, 4);
    putBE(out, 1, 2);  // format 1
    putBE(out, static_cast<std::uint32_t>(tracks.size()), 2);
    putBE(out, static_cast<std::uint32_t>(division), 2);
    for (const MidiTrack& t : tracks) {
        // Encoded first, because the chunk header states the body's length.
        auto body = t.encode();
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        putBE(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

}  // namespace assetgen
