// SPDX-License-Identifier: MIT
// A player that records what its items ask of it instead of sending anything, so that tests
// can watch Play and the reports to the owner.
#pragma once
#include <string>
#include <vector>

#include "midi/midi_play_v.h"

class RecordingPlayer : public midi::TMidiPlayV {
public:
    std::vector<std::string> calls;
    bool passThrough = false;  // also run the real operations (sends, waits)

    void SendShort(int track, midi::TMidiEventItemShort* item) override {
        calls.push_back("short " + item->DisplayText());
        if (passThrough) TMidiPlayV::SendShort(track, item);
    }
    void SendLong(int track, midi::TMidiEventItemLong* item) override {
        calls.push_back("long " + item->DisplayText());
        if (passThrough) TMidiPlayV::SendLong(track, item);
    }
    void DoTempo(std::int32_t tempo) override {
        calls.push_back("tempo " + std::to_string(tempo));
        TMidiPlayV::DoTempo(tempo);
    }
    void DoBeat(midi::TMidiEventItemVibrant* item) override {
        calls.push_back("beat " + item->DisplayText());
        TMidiPlayV::DoBeat(item);
    }
    void DoLyric(const std::string& text) override {
        calls.push_back("lyric " + text);
        TMidiPlayV::DoLyric(text);
    }
    void DoLcdStr(const std::string& text) override {
        calls.push_back("lcdstr " + text);
        TMidiPlayV::DoLcdStr(text);
    }
    void DoLcdDots(const midi::TListIntItems* dots) override {
        calls.push_back("lcddots " + std::to_string(dots->Count()));
        TMidiPlayV::DoLcdDots(dots);
    }
    void DoStop() override {
        calls.push_back("stop");
        TMidiPlayV::DoStop();
    }

    bool Load(const std::vector<unsigned char>& bytes) { return LoadFromMemory(bytes, "test.mid"); }
};
