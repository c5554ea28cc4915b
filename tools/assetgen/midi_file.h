// SPDX-License-Identifier: MIT
// A small Standard MIDI File writer: format 1, tracks of timed events, running status on output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class MidiTrack {
  public:
    // Channel messages; ch is 0..15.
    void noteOn(std::uint32_t tick, int ch, int key, int vel);
    void noteOff(std::uint32_t tick, int ch, int key);  // written as note-on velocity 0
    void note(std::uint32_t tick, std::uint32_t len, int ch, int key, int vel);
    void control(std::uint32_t tick, int ch, int cc, int value);
    void program(std::uint32_t tick, int ch, int bankMsb, int bankLsb, int prog);
    void pitchBend(std::uint32_t tick, int ch, int value);  // 0..16383, 8192 is centre
    // Meta events.
    void meta(std::uint32_t tick, int type, const std::vector<std::uint8_t>& data);
    void text(std::uint32_t tick, int type, const std::string& s);
    void tempo(std::uint32_t tick, double bpm);
    void sysex(std::uint32_t tick, const std::vector<std::uint8_t>& bytesAfterF0);

    // The chunk body: events sorted by tick (stable), running status where the status repeats.
    std::vector<std::uint8_t> encode() const;

  private:
    struct Event {
        std::uint32_t tick;
        std::uint32_t order;
        int rank;  // at one tick: note-offs first, then everything else, then note-ons
        std::vector<std::uint8_t> bytes;
    };
    void push(std::uint32_t tick, int rank, std::vector<std::uint8_t> bytes);
    std::vector<Event> events_;
};

std::vector<std::uint8_t> encodeMidiFile(const std::vector<MidiTrack>& tracks, int division);

}  // namespace assetgen
