// SPDX-License-Identifier: MIT
// The metronome: a click on every beat, on the percussion channel by default. Off unless an
// owner switches it on.
#pragma once
#include <cstdint>

namespace midi {

struct TMidiMetronomeSound {
    std::int32_t Velocity = 127;
    std::int32_t Duration = 100;  // ms the click sounds
    std::int32_t Note = 0;
    void Assign(const TMidiMetronomeSound& s) { *this = s; }
};

struct TMidiMetronome {
    std::int32_t Port = 0;
    std::int32_t Channel = 9;  // the percussion channel
    TMidiMetronomeSound DownbeatSound{127, 100, 34};
    TMidiMetronomeSound BeatSound{127, 100, 33};
    bool Enabled = false;
};

}  // namespace midi
