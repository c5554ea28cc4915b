// SPDX-License-Identifier: MIT
// Skipping what was read: while Ctrl is held, or while the player's 既読スキップ is on, a page
// read before is shown at once (typed whole, its caption at rest) and taken as soon as it is
// shown, and in a narrated chapter the command button is pressed as soon as it shows. It waits
// at a page not read before (until the player takes it), and stops by itself in action mode,
// where the choice is the player's. The game paused (the menu open) is never driven.
#pragma once
#include <memory>

#include "platform/timer.h"

class TForm1;

namespace gui {

class Skip {
  public:
    explicit Skip(TForm1& game);
    ~Skip();
    Skip(const Skip&) = delete;
    Skip& operator=(const Skip&) = delete;

    void setCtrl(bool held);
    void setToggle(bool on);
    bool ctrl() const { return ctrl_; }
    bool toggle() const { return toggle_; }
    bool active() const { return ctrl_ || toggle_; }

    // A page is about to be shown; whether the player had read it before.
    void pageShown(bool wasRead);
    // Whether the last page shown had been read before: skipping waits at one that had not.
    bool atUnreadPage() const { return seen_ && !lastRead_; }

  private:
    void changed();
    void tick();

    TForm1& game_;
    bool ctrl_ = false;
    bool toggle_ = false;
    bool seen_ = false;
    bool lastRead_ = false;
    // The chapter step that brought a new caption: once the player has stepped on, it no longer
    // holds skipping back.
    int unreadStep_ = -1;
    // Runs only while skipping, so that the game without it has no timer more.
    std::unique_ptr<plat::Timer> timer_;
};

}  // namespace gui
