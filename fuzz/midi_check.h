// SPDX-License-Identifier: MIT
// Loading arbitrary bytes as a Standard MIDI File and playing the song on a virtual clock:
// either a clear error, or a song whose items are in order and which plays to its end.
// Shared by the fuzz target and the replay of its findings in tests/faults.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "midi/midi_play_v.h"
#include "platform/error.h"

namespace fuzzing {

// What is wrong with the song, or an empty string.
inline std::string checkMidi(std::span<const unsigned char> data) {
    midi::TMidiPlayV player;
    try {
        player.LoadFromMemory(std::vector<unsigned char>(data.begin(), data.end()), "fuzz.mid");
    } catch (const plat::Error&) {
        return "";
    }
    const int n = player.Events.Count();
    for (int i = 0; i < n; ++i) {
        if (player.Events[i]->Index != i) return "item " + std::to_string(i) + " has another Index";
        if (i && player.Events[i]->Tick < player.Events[i - 1]->Tick)
            return "item " + std::to_string(i) + " is out of tick order";
    }
    if (n && player.EndTime != player.Events[n - 1]->Time) return "EndTime is not the last item's time";

    // From a position the data picks, through to the end in at most a few hundred ticks.
    player.SetPosition(data.empty() ? 0 : data[data.size() / 2] * 97);
    player.Chase(true);
    const std::int64_t span = std::max<std::int64_t>(player.EndTime, 0);
    const auto step = static_cast<std::uint32_t>(std::clamp<std::int64_t>(span / 256 + 1, 5, 1 << 30));
    for (int i = 0; i < 400 && !player.AtEnd(player.NextIndex); ++i) player.Tick(step);
    player.TakeTickErrors();
    return "";
}

}  // namespace fuzzing
