// SPDX-License-Identifier: MIT
// Where the 600 x 360 frame lies in the window: at the largest whole scale that fits the
// window's pixels, centred, with black bars around it when the window is larger (full screen).
#pragma once

namespace plat {

struct Viewport {
    int scale = 1;
    int left = 0, top = 0;  // the frame's top-left corner in the window's pixels

    // The layout point under the window pixel (x, y); false when it lies on the bars.
    bool toLayout(int x, int y, int& layoutX, int& layoutY) const;
};

// The viewport for a window of `width` x `height` pixels.
Viewport fitViewport(int width, int height);

// The largest scale (1 to 4) whose window fits in two thirds of a desktop of this size.
int fittingScale(int desktopWidth, int desktopHeight);

// The room a window manager's title bar and border take, kept free around a window.
constexpr int kWindowFrameRoom = 48;
// The largest scale (1 to 4) whose window, with its frame, fits in an area of this size.
int largestWindowScale(int width, int height);

}  // namespace plat
