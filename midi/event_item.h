// SPDX-License-Identifier: MIT
// TMidiEventItemStanderd: the base of every event item of a song (and of tracks): its place in
// time, its track and kind, and the operations each kind of event replaces.
#pragma once
#include <cstdint>
#include <string>

#include "midi/item_owner.h"

namespace midi {

class TMidiEventItems;
class TMidiFileStream;
class TMidiPlayV;

class TMidiEventItemStanderd {
  public:
    TMidiEventItemStanderd() = default;
    virtual ~TMidiEventItemStanderd() = default;
    TMidiEventItemStanderd(const TMidiEventItemStanderd&) = delete;
    TMidiEventItemStanderd& operator=(const TMidiEventItemStanderd&) = delete;

    // The fields are ordered for size: a channel event is 40 bytes in all, and a song holds
    // millions of them.
    std::int32_t Index = 0;
    std::int32_t Tick = 0;
    std::int32_t Time = 0;    // ms from the start of the song
    std::int32_t Wait = 0;    // ms the sequencer pauses after sending the item
    std::uint16_t Track = 0;  // the number of the track chunk; a header names at most 65535
    std::uint8_t Kind = 0;
    bool SkipInChase = false;
    ItemOwner Owner;  // the list that holds the item; not owned

    // Copies the common fields (not SkipInChase); subclasses add theirs when the source is of
    // their class.
    virtual void Assign(const TMidiEventItemStanderd& source);
    // Reads the event's bytes after its status; true when the event ends its track.
    virtual bool ReadFromStream(TMidiFileStream& stream, int status, int track);
    virtual void Play() {}
    virtual void ApplyToPort() {}
    virtual void Prepare() {}
    virtual std::string DisplayText() const { return {}; }
    virtual std::string DataText() const { return {}; }
    // The class name, as the dump tool prints it.
    virtual const char* ClassName() const { return "TMidiEventItemStanderd"; }

    // The player of the list that holds the item; throws when the item is in no player's list.
    TMidiPlayV& Player() const;

    // The common fields only, without the checks of Assign.
    void AssignBase(const TMidiEventItemStanderd& s) {
        Owner = s.Owner;
        Index = s.Index;
        Tick = s.Tick;
        Time = s.Time;
        Track = s.Track;
        Kind = s.Kind;
        Wait = s.Wait;
    }

  private:
    friend class TMidiEventItems;
    // The item's size in its list's arena, in 8-byte units (0 for an item made elsewhere): the
    // loader walks a freshly read song through the arena by it.
    std::uint8_t arenaUnits_ = 0;
};

// Two upper-case hexadecimal digits.
std::string HexByte(std::int32_t value);

}  // namespace midi
