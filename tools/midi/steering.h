// SPDX-License-Identifier: MIT
// What the keys of velmora-midi play do to the player: pause and play on, move 5 s back or on
// through the player's own positioning and chase, master volume up and down.
#pragma once
#include "keys.h"

namespace midi {
class TMidiPlayV;
}

class Steering {
  public:
    static constexpr int kMoveMs = 5000;
    static constexpr int kVolumeStep = 8;

    explicit Steering(midi::TMidiPlayV& player) : player_(player) {}

    void press(Key key);
    bool paused() const { return paused_; }
    bool quit() const { return quit_; }

    // Moves the play position by `ms` (clamped to the song), playing on if it played.
    void moveBy(int ms);

  private:
    midi::TMidiPlayV& player_;
    bool paused_ = false;
    bool quit_ = false;
};
