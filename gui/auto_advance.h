// SPDX-License-Identifier: MIT
// Auto-advance: while it is on, a page shown whole is taken by itself after a pause that grows
// with its length, and in a narrated chapter the command button is pressed the same pause after
// it shows, as if the player read at their own pace. It waits while the game is paused (the menu
// open turns it off) and does nothing on the title. In a place, where the choice is the
// player's, it turns itself off (the player's choice: `stopInPlace`) or waits for the next
// conversation.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/timer.h"

class TForm1;

namespace gui {

class AutoAdvance {
  public:
    // The pause before a page is taken: a base, and a share for each character on it, for the
    // speeds 1 (slowest) to 5 (fastest).
    static std::uint32_t pauseMs(int speed, int characters);

    explicit AutoAdvance(TForm1& game);
    ~AutoAdvance();
    AutoAdvance(const AutoAdvance&) = delete;
    AutoAdvance& operator=(const AutoAdvance&) = delete;

    void setOn(bool on);
    bool on() const { return on_; }
    void setSpeed(int speed) { speed_ = speed; }
    void setStopInPlace(bool stop) { stopInPlace_ = stop; }
    bool stopInPlace() const { return stopInPlace_; }
    // How long the page shown whole has waited so far (ms), for velmora-drive.
    std::uint32_t waited() const { return waited_; }

    // Told when it turns on or off.
    std::function<void()> onChange;

  private:
    void tick();
    // The characters of what waits to be taken: the message window's page, or the caption.
    int shownCharacters() const;

    TForm1& game_;
    bool on_ = false;
    int speed_ = 3;
    bool stopInPlace_ = true;
    std::uint32_t waited_ = 0;
    // Runs only while on, so that the game without it has no timer more.
    std::unique_ptr<plat::Timer> timer_;
};

}  // namespace gui
