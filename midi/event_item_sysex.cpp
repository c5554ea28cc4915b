// SPDX-License-Identifier: MIT
// Reset and display items: their effect on the port configuration and what they send.
#include "midi/event_item_sysex.h"

#include "midi/midi_play_v.h"

namespace midi {

void TMidiEventItemGMReset::ApplyToPort() { Player().ResetPortConfig(Track); }

void TMidiEventItemGSReset::ApplyToPort() { Player().ResetPortConfig(Track); }

// The text starts after the 8-byte Roland header (F0 41 10 45 12 10 00 00); the checksum and
// the closing F7 of a complete message stay part of it.
void TMidiEventItemLcdStr::Prepare() { Text = BytesString(Bytes, 8); }

void TMidiEventItemLcdStr::Play() {
    TMidiPlayV& player = Player();
    player.SendLong(Track, this);
    player.DoLcdStr(Text);
}

void TMidiEventItemLcdDot::Prepare() {
    SkipInChase = true;
    Dots.Clear();
    Dots.Reserve(256);
    // Each body byte carries five dots of one row in bits 4..0; 16 bytes per band of columns.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const std::int32_t b = Bytes.Values(8 + r + 16 * (c / 5));
            Dots.Add((b >> (4 - c % 5)) & 1);
        }
}

void TMidiEventItemLcdDot::Play() {
    TMidiPlayV& player = Player();
    player.DoLcdDots(&Dots);
    player.SendLong(Track, this);
}

}  // namespace midi
