// SPDX-License-Identifier: MIT
// Full screen and the window's size on the real desktop, beside the SDL backend: full screen
// with a window manager (SDL's desktop full screen) and without one (a borderless window over
// the whole display, which a bare X server shows as it is asked), and the largest scale whose
// window fits the screen.
#pragma once
#include <SDL.h>

namespace plat::window_modes {

// Whether a window manager looks after the windows (always true off X11, where SDL's own full
// screen is relied on).
bool windowManagerRuns();

// The window fills its display, or is given back at `width` x `height`, centred. `pin` fixes a
// size as the window's only one (the player never resizes it).
void setFullScreen(SDL_Window* window, bool on, bool managed, int width, int height,
                   void (*pin)(SDL_Window*, int, int));

// The largest scale (1 to 4) whose window, with room for a title bar, fits the usable area of
// the display the window is on (the first display before one is open).
int largestScale(SDL_Window* window);

}  // namespace plat::window_modes
