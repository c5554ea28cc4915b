// SPDX-License-Identifier: MIT
// Channel-message items (status 0x80-0xEF): the general class and the five kinds the player
// treats on their own.
#pragma once
#include "midi/event_item.h"

namespace midi {

class TMidiEventItemShort : public TMidiEventItemStanderd {
  public:
    // Bytes, so that they fill the base's last word and the item stays at 40 bytes.
    std::uint8_t Status = 0;
    std::uint8_t Data1 = 0;
    std::uint8_t Data2 = 0;
    std::uint8_t Channel = 0;
    std::uint8_t DataCount = 0;
    std::uint32_t Msg = 0;  // status | data1 << 8 | data2 << 16, as sent

    void Assign(const TMidiEventItemStanderd& source) override;
    bool ReadFromStream(TMidiFileStream& stream, int status, int track) override;
    void Prepare() override;
    void Play() override;
    std::string DisplayText() const override;
    std::string DataText() const override;
    const char* ClassName() const override { return "TMidiEventItemShort"; }

    // The reader's copy from its temporary: the six message fields and the common ones.
    void AssignShort(const TMidiEventItemShort& s) {
        Status = s.Status;
        Data1 = s.Data1;
        Data2 = s.Data2;
        Channel = s.Channel;
        Msg = s.Msg;
        DataCount = s.DataCount;
        AssignBase(s);
    }
};

class TMidiEventItemNoteOn : public TMidiEventItemShort {
  public:
    void Prepare() override;
    const char* ClassName() const override { return "TMidiEventItemNoteOn"; }
};

class TMidiEventItemNoteOff : public TMidiEventItemShort {
  public:
    void Prepare() override;
    const char* ClassName() const override { return "TMidiEventItemNoteOff"; }
};

class TMidiEventItemCtrlChange : public TMidiEventItemShort {
  public:
    void ApplyToPort() override;
    const char* ClassName() const override { return "TMidiEventItemCtrlChange"; }
};

class TMidiEventItemProgramChange : public TMidiEventItemShort {
  public:
    void ApplyToPort() override;
    const char* ClassName() const override { return "TMidiEventItemProgramChange"; }
};

class TMidiEventItemPitchBend : public TMidiEventItemShort {
  public:
    void ApplyToPort() override;
    const char* ClassName() const override { return "TMidiEventItemPitchBend"; }
};

}  // namespace midi
