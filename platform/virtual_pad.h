// SPDX-License-Identifier: MIT
// A game controller made inside this process with SDL's virtual joystick, seen by the real
// window exactly as a plugged-in one: for trying the controller's input in the real game where
// there is no controller (tests/e2e/gamepad.sh). Make it after the SDL backend.
#pragma once
#include "platform/input.h"

namespace plat {

class VirtualPad {
  public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return index_ >= 0; }
    // A button pressed or let go; the window sees it with its next events. The trigger moves
    // all the way, or back.
    void set(PadButton button, bool down);

  private:
    int index_ = -1;
    void* joystick_ = nullptr;
};

}  // namespace plat
