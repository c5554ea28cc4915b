// SPDX-License-Identifier: MIT
// Game controllers through SDL's game-controller API, beside the SDL backend: every controller
// plugged in (or attached as SDL's virtual joystick) is opened, and its buttons reach the
// application as PadButton presses. A trigger counts as pressed past half its travel.
#pragma once
#include <SDL.h>

namespace plat::gamepad {

// Opens SDL's controller support; without it (no such subsystem) controllers are ignored.
void start();
void stop();
// A controller's event turned into the application's input; false for any other event.
bool handle(const SDL_Event& event);

}  // namespace plat::gamepad
