// SPDX-License-Identifier: MIT
// The kind codes of event items: what each event is, as the reader classifies it.
#pragma once
#include <cstdint>

namespace midi::kind {

constexpr std::uint8_t Other = 0;  // unlisted meta event, beat items, tracks
constexpr std::uint8_t NoteOn = 1;
constexpr std::uint8_t NoteOff = 2;
constexpr std::uint8_t KeyPressure = 3;
constexpr std::uint8_t ControlChange = 4;
constexpr std::uint8_t ProgramChange = 5;
constexpr std::uint8_t ChannelPressure = 6;
constexpr std::uint8_t PitchBend = 7;
constexpr std::uint8_t GMReset = 8;
constexpr std::uint8_t GSReset = 9;
constexpr std::uint8_t OtherReset = 10;
constexpr std::uint8_t Tempo = 11;
constexpr std::uint8_t SequenceNumber = 12;
constexpr std::uint8_t Text = 13;
constexpr std::uint8_t Copyright = 14;
constexpr std::uint8_t TrackName = 15;
constexpr std::uint8_t InstrumentName = 16;
constexpr std::uint8_t Lyric = 17;
constexpr std::uint8_t Marker = 18;
constexpr std::uint8_t CuePoint = 19;
constexpr std::uint8_t EndOfTrack = 20;
constexpr std::uint8_t Meta52 = 21;
constexpr std::uint8_t TimeSignature = 22;
constexpr std::uint8_t KeySignature = 23;
constexpr std::uint8_t SystemExclusive = 24;
constexpr std::uint8_t Port = 25;
constexpr std::uint8_t LcdDots = 26;
constexpr std::uint8_t LcdText = 27;

}  // namespace midi::kind
