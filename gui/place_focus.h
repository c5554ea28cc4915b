// SPDX-License-Identifier: MIT
// The keyboard's (and a controller's) way round a place: a focus that Tab and Shift+Tab (or the
// arrow keys, or the d-pad) move between what a click reaches there, the people, the objects and
// the exits in that order, and that Enter or Space acts on as a click on it would.
#pragma once
#include <vector>

#include "platform/controls.h"

class TForm1;

namespace gui {

class PlaceFocus {
  public:
    explicit PlaceFocus(TForm1& game) : game_(game) {}

    // What a click reaches in the place now, in focus order; none outside a place.
    std::vector<plat::Control*> targets() const;
    // The focus `step` targets on (back when negative), round the ends; the first or the last
    // when there was none.
    void move(int step);
    // The control with the focus, or nullptr when there is none (or it left the place).
    plat::Control* focused() const;
    // A click on the focused control's middle; false when nothing has the focus.
    bool act();
    void clear() { focused_ = nullptr; }

  private:
    TForm1& game_;
    plat::Control* focused_ = nullptr;
};

}  // namespace gui
