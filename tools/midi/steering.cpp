// SPDX-License-Identifier: MIT
// What the keys of velmora-midi play do to the player.
#include "steering.h"

#include <algorithm>

#include "midi/midi_play_v.h"

void Steering::press(Key key) {
    switch (key) {
        case Key::Pause:
            if (paused_) {
                paused_ = false;
                player_.Start();
            } else if (player_.Playing) {
                paused_ = true;
                player_.Stop();
            }
            break;
        case Key::Back:
            moveBy(-kMoveMs);
            break;
        case Key::On:
            moveBy(kMoveMs);
            break;
        case Key::Louder:
            player_.SetVolume(std::min(player_.Volume + kVolumeStep, 255));
            break;
        case Key::Softer:
            player_.SetVolume(std::max(player_.Volume - kVolumeStep, 0));
            break;
        case Key::Quit:
            quit_ = true;
            break;
    }
}

void Steering::moveBy(int ms) {
    const bool playing = player_.Playing;
    if (playing) player_.Stop();
    const int target = std::clamp(player_.PlayTime + ms, 0, std::max(player_.EndTime, 0));
    player_.SetPosition(target);
    player_.Chase(true);
    // The chase leaves the clock at the last item it replayed; the listener asked for `target`.
    // (In a rest longer than a move, that item lies more than a move back, and moving on would
    // never get past it.)
    player_.PlayTime = target;
    if (playing) player_.Start();
}
