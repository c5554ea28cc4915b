// SPDX-License-Identifier: MIT
// Showing frames without a renderer: the composed frame copied into the window's own pixels,
// and only the part that changed sent to the window system. This is how the real window draws
// where no graphics device runs OpenGL: a GL emulated on the CPU (Mesa's llvmpipe) costs far
// more for each frame, and much more to start, than the copy.
#pragma once
#include "platform/picture.h"
#include "platform/region.h"

struct SDL_Window;

namespace plat {

// Whether the window should draw through SDL's renderer (OpenGL or the like): when the machine
// has a graphics device for it, when SDL_RENDER_DRIVER names a renderer, and always in the
// browser.
bool rendersOnGraphicsDevice();

// Shows `frame` with its top-left at window pixel (left, top): copies the frame pixels
// `changed` into the window surface and updates those parts of the window. A change of the
// whole frame also paints the rest of the window black (the bars around the frame).
void presentToWindowSurface(SDL_Window* window, const Picture& frame, const Region& changed,
                            int left, int top);

}  // namespace plat
