// SPDX-License-Identifier: MIT
// The meta-event items the player reads a meaning from (tempo, time signature, texts, port)
// and the beat items the loader adds every quarter note.
#pragma once
#include <string>

#include "midi/event_item_long.h"

namespace midi {

class TMidiEventItemTempo : public TMidiEventItemLong {
public:
    std::int32_t Tempo = 0;  // microseconds per quarter note
    void Prepare() override;
    void Play() override;
    std::string DisplayText() const override;
    const char* ClassName() const override { return "TMidiEventItemTempo"; }
};

class TMidiEventItemRhythm : public TMidiEventItemLong {
public:
    std::int32_t Numerator = 0;
    std::int32_t Denominator = 0;
    std::int32_t ClocksPerClick = 0;
    void Prepare() override;
    void Play() override;
    std::string DisplayText() const override;
    const char* ClassName() const override { return "TMidiEventItemRhythm"; }
};

// A beat: made by the loader, never read from the file.
class TMidiEventItemVibrant : public TMidiEventItemLong {
public:
    std::int32_t Beat = 0;
    std::int32_t Bar = 0;
    void Prepare() override {}
    void Play() override;
    std::string DisplayText() const override;
    const char* ClassName() const override { return "TMidiEventItemVibrant"; }
};

class TMidiEventItemLyric : public TMidiEventItemLong {
public:
    std::string Text;
    void Prepare() override;
    void Play() override;
    std::string DisplayText() const override;
    const char* ClassName() const override { return "TMidiEventItemLyric"; }
};

class TMidiEventItemTrackName : public TMidiEventItemLong {
public:
    std::string Text;
    void Prepare() override { Text = DataString(); }
    void Play() override {}
    std::string DisplayText() const override { return "TrackName:" + Text; }
    const char* ClassName() const override { return "TMidiEventItemTrackName"; }
};

class TMidiEventItemMarker : public TMidiEventItemLong {
public:
    std::string Text;
    void Prepare() override;
    void Play() override {}
    std::string DisplayText() const override { return "Marker:" + Text; }
    const char* ClassName() const override { return "TMidiEventItemMarker"; }
};

class TMidiEventItemPort : public TMidiEventItemLong {
public:
    std::int32_t Port = 0;
    void Prepare() override;
    void Play() override {}
    const char* ClassName() const override { return "TMidiEventItemPort"; }
};

}  // namespace midi
