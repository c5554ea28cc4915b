// SPDX-License-Identifier: MIT
// The pause: the game stands still while something around it (the menu) has the window, and
// goes on exactly where it stood. Its timers keep what was left of their periods, the music its
// position, and a page being typed stops mid-page: typing lets the event loop run between
// steps, and the held loop does not give the step back until the pause ends.
#include "game/Unit1.h"
#include "platform/app.h"

void TForm1::pause(bool on) {
    if (on == paused) return;
    paused = on;
    for (plat::Timer* t : {scrolltimer.get(), titletimer.get(), comtimer.get(), miditimer.get()})
        t->setHeld(on);
    if (on)
        pausemidi();
    else
        resumemidi();
    plat::app().setHeld(on);
}
