// SPDX-License-Identifier: MIT
// Channel-message items: reading, packing for output, playing and their text forms.
#include "midi/event_item_short.h"

#include "midi/event_kind.h"
#include "midi/midi_file_stream.h"
#include "midi/midi_play_v.h"

namespace midi {

// Most of a song's memory is its channel events: keep them at five words.
static_assert(sizeof(TMidiEventItemNoteOn) <= 40);

void TMidiEventItemShort::Assign(const TMidiEventItemStanderd& source) {
    if (auto* s = dynamic_cast<const TMidiEventItemShort*>(&source)) {
        AssignShort(*s);
        return;
    }
    TMidiEventItemStanderd::Assign(source);
}

bool TMidiEventItemShort::ReadFromStream(TMidiFileStream& stream, int status, int track) {
    Track = track;
    Status = status;
    // Kind and number of data bytes by the status's high four bits.
    static constexpr struct {
        std::uint8_t kind, dataCount;
    } kByStatus[] = {
        {kind::NoteOff, 2},          // 0x8n
        {kind::NoteOn, 2},           // 0x9n
        {kind::KeyPressure, 2},      // 0xAn polyphonic key pressure
        {kind::ControlChange, 2},    // 0xBn
        {kind::ProgramChange, 1},    // 0xCn
        {kind::ChannelPressure, 1},  // 0xDn
        {kind::PitchBend, 2},        // 0xEn (and anything else)
    };
    const int high = status & 0xF0;
    const auto& row = kByStatus[high >= 0x80 && high <= 0xD0 ? (high >> 4) - 8 : 6];
    Kind = row.kind;
    DataCount = row.dataCount;
    Data1 = stream.ReadByte();
    if (DataCount == 2) {
        Data2 = stream.ReadByte();
        // A note-on of velocity 0 is a note-off; it is still sent as it stands (9n kk 00).
        if (Kind == kind::NoteOn && Data2 == 0) Kind = kind::NoteOff;
    } else {
        Data2 = 0;
    }
    return false;
}

void TMidiEventItemShort::Prepare() {
    Channel = Status & 0x0F;
    Msg = static_cast<std::uint32_t>(Status) | (static_cast<std::uint32_t>(Data1) << 8) |
          (static_cast<std::uint32_t>(Data2) << 16);
}

void TMidiEventItemShort::Play() { Player().SendShort(Track, this); }

std::string TMidiEventItemShort::DisplayText() const {
    return HexByte(static_cast<std::int32_t>(Msg & 0xFF)) + ' ' +
           HexByte(static_cast<std::int32_t>((Msg >> 8) & 0xFF)) + ' ' +
           HexByte(static_cast<std::int32_t>((Msg >> 16) & 0xFF));
}

std::string TMidiEventItemShort::DataText() const {
    std::string s = HexByte(Status) + ' ' + HexByte(Data1) + ' ';
    if (DataCount >= 2) s += HexByte(Data2) + ' ';
    return s;
}

void TMidiEventItemNoteOn::Prepare() {
    TMidiEventItemShort::Prepare();
    SkipInChase = true;
}

void TMidiEventItemNoteOff::Prepare() {
    TMidiEventItemShort::Prepare();
    SkipInChase = true;
}

void TMidiEventItemCtrlChange::ApplyToPort() { Player().ApplyControl(Track, Status, Data1, Data2); }

void TMidiEventItemProgramChange::ApplyToPort() { Player().ApplyProgram(Track, Status, Data1); }

void TMidiEventItemPitchBend::ApplyToPort() {
    Player().ApplyPitchBend(Track, Status, Data1, Data2);
}

}  // namespace midi
