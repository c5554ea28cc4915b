// SPDX-License-Identifier: MIT
// TMidiEventItemLong: a meta event or system-exclusive message held as its bytes (entry 0 the
// status byte, then the data bytes; a meta event's type and length are not kept).
#pragma once
#include "midi/event_item.h"
#include "midi/list_int_items.h"

namespace midi {

class TMidiEventItemLong : public TMidiEventItemStanderd {
public:
    TListIntItems Bytes;

    void Assign(const TMidiEventItemStanderd& source) override;
    bool ReadFromStream(TMidiFileStream& stream, int status, int track) override;
    void Play() override;
    std::string DisplayText() const override;
    std::string DataText() const override { return TMidiEventItemLong::DisplayText(); }
    const char* ClassName() const override { return "TMidiEventItemLong"; }

    // Big-endian number of data bytes start+1 .. start+count (start counts after the status).
    std::int32_t DataNumber(int start, int count) const;
    // The data bytes (entry 1 to the last) as single-byte characters.
    std::string DataString() const;
    void SetMetaKind(int type);

    // The reader's copy from its temporary.
    void AssignLong(const TMidiEventItemLong& s) {
        Bytes = s.Bytes;
        Wait = s.Wait;
        AssignBase(s);
    }
};

// Bytes from entry `from` to the last as a string of single-byte characters.
std::string BytesString(const TListIntItems& bytes, int from);

}  // namespace midi
