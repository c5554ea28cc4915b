// SPDX-License-Identifier: MIT
// Meta-event items: what each takes from its bytes, and what it tells the player.
#include "midi/event_item_meta.h"

#include "midi/midi_play_v.h"

namespace midi {

void TMidiEventItemTempo::Prepare() {
    Tempo = DataNumber(0, 3);
    Player().TempoItems.Add(this);
}

void TMidiEventItemTempo::Play() { Player().DoTempo(Tempo); }

std::string TMidiEventItemTempo::DisplayText() const { return "Tempo:" + std::to_string(Tempo); }

void TMidiEventItemRhythm::Prepare() {
    Numerator = DataNumber(0, 1);
    const std::int32_t power = DataNumber(1, 1);
    // 2 doubled `power` times; past 30 doublings an int32 holds nothing meaningful.
    Denominator = power >= 31 ? 0 : (1 << power);
    ClocksPerClick = DataNumber(2, 1);
    Player().RhythmItems.Add(this);
}

void TMidiEventItemRhythm::Play() { Player().DoRhythm(this); }

std::string TMidiEventItemRhythm::DisplayText() const {
    return std::to_string(Numerator) + "/" + std::to_string(Denominator);
}

void TMidiEventItemVibrant::Play() { Player().DoBeat(this); }

std::string TMidiEventItemVibrant::DisplayText() const {
    return std::to_string(Bar) + "-" + std::to_string(Beat);
}

void TMidiEventItemLyric::Prepare() {
    Text = DataString();
    Player().LyricItems.Add(this);
}

void TMidiEventItemLyric::Play() { Player().DoLyric(Text); }

// "歌詞:" in the player's own code page, Shift-JIS, like the lyric bytes that follow it.
std::string TMidiEventItemLyric::DisplayText() const { return "\x89\xCC\x8E\x8C:" + Text; }

void TMidiEventItemMarker::Prepare() {
    Text = DataString();
    Player().MarkerItems.Add(this);
}

void TMidiEventItemPort::Prepare() {
    Port = DataNumber(0, 1);
    TMidiPlayV& player = Player();
    if (player.CurrentTrack != nullptr) player.CurrentTrack->Port = Port;
    while (player.PortConfigs.Count() < Port + 1) player.PortConfigs.AddConfig();
}

}  // namespace midi
