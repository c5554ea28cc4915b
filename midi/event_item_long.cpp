// SPDX-License-Identifier: MIT
// The general long item: reading meta and system-exclusive events, their numbers and texts.
#include "midi/event_item_long.h"

#include "midi/event_kind.h"
#include "midi/midi_file_stream.h"
#include "midi/midi_play_v.h"

namespace midi {

// Reads a meta or system-exclusive event into Bytes and sets Kind, by which Play decides whether
// the message goes to the player. The numbers and texts that subclasses take in Prepare come from
// Bytes, so a read or a copy from another long item must come first.
void TMidiEventItemLong::Assign(const TMidiEventItemStanderd& source) {
    if (auto* s = dynamic_cast<const TMidiEventItemLong*>(&source)) {
        AssignLong(*s);
        return;
    }
    // A source of another class has no Bytes to give, so those held here stay as they were.
    TMidiEventItemStanderd::Assign(source);
}

bool TMidiEventItemLong::ReadFromStream(TMidiFileStream& stream, int status, int track) {
    Track = track;
    // The status is appended, so it becomes entry 0 only if Bytes is empty when the read starts.
    Bytes.Add(status);
    // 0xF0 and 0xF7 have other low bits and go on to the system-exclusive part.
    if ((status & 0x0F) == 0x0F) {  // 0xFF: meta event
        const int type = stream.ReadByte();
        SetMetaKind(type);
        const std::int32_t length = stream.ReadVarLen();
        stream.ReadBytesInto(length, Bytes.Raw());
        return type == 0x2F;  // end of track
    }
    Kind = kind::SystemExclusive;
    const std::int32_t length = stream.ReadVarLen();
    stream.ReadBytesInto(length, Bytes.Raw());
    return false;
}

void TMidiEventItemLong::Play() {
    if ((Kind == kind::GMReset || Kind == kind::GSReset || Kind == kind::OtherReset ||
         Kind == kind::SystemExclusive) &&
        Bytes.Count() > 0)
        Player().SendLong(Track, this);
}

std::string TMidiEventItemLong::DisplayText() const {
    std::string s;
    s.reserve(static_cast<std::size_t>(Bytes.Count()) * 3);
    for (std::int32_t b : Bytes.Raw()) {
        s += HexByte(b);
        s += ' ';
    }
    return s;
}

// Entry 0 is the status, so data bytes start at entry 1: DataNumber(0, 3) on FF 07 A1 20 gives
// 0x07A120, or 500000. With a count above 4 the earliest bytes are shifted out.
std::int32_t TMidiEventItemLong::DataNumber(int start, int count) const {
    std::uint32_t value = 0;
    for (int i = start + 1; i <= start + count; ++i)
        value = (value << 8) | static_cast<std::uint32_t>(Bytes.Values(i));
    return static_cast<std::int32_t>(value);
}

// A `from` at or past the end gives an empty string.
std::string BytesString(const TListIntItems& bytes, int from) {
    std::string s;
    const auto& raw = bytes.Raw();
    for (std::size_t i = static_cast<std::size_t>(from); i < raw.size(); ++i)
        s += static_cast<char>(raw[i]);
    return s;
}

std::string TMidiEventItemLong::DataString() const { return BytesString(Bytes, 1); }

void TMidiEventItemLong::SetMetaKind(int type) {
    switch (type) {
        case 0x00: Kind = kind::SequenceNumber; break;
        case 0x01: Kind = kind::Text; break;
        case 0x02: Kind = kind::Copyright; break;
        case 0x03: Kind = kind::TrackName; break;
        case 0x04: Kind = kind::InstrumentName; break;
        case 0x05: Kind = kind::Lyric; break;
        case 0x06: Kind = kind::Marker; break;
        case 0x07: Kind = kind::CuePoint; break;
        case 0x21: Kind = kind::Port; break;
        case 0x2F: Kind = kind::EndOfTrack; break;
        case 0x51: Kind = kind::Tempo; break;
        case 0x52: Kind = kind::Meta52; break;
        case 0x58: Kind = kind::TimeSignature; break;
        case 0x59: Kind = kind::KeySignature; break;
        // Types not listed share one kind; their type byte is not kept.
        default: Kind = kind::Other; break;
    }
}

}  // namespace midi
