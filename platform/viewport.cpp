// SPDX-License-Identifier: MIT
// The frame's place in the window, and the default scale for a desktop.
#include "platform/viewport.h"

#include <algorithm>

#include "platform/form.h"

namespace plat {

// Window pixels and layout points are related through one whole scale and a centring offset, with
// each scale taken from the tighter of width and height.
bool Viewport::toLayout(int x, int y, int& layoutX, int& layoutY) const {
    const int fx = x - left, fy = y - top;
    // Tested before dividing, because -1 / scale truncates to 0 and would pass for a layout point.
    if (fx < 0 || fy < 0 || fx >= Form::kClientWidth * scale || fy >= Form::kClientHeight * scale)
        return false;
    layoutX = fx / scale;
    layoutY = fy / scale;
    return true;
}

Viewport fitViewport(int width, int height) {
    Viewport v;
    v.scale = std::max(1, std::min(width / Form::kClientWidth, height / Form::kClientHeight));
    v.left = (width - Form::kClientWidth * v.scale) / 2;
    v.top = (height - Form::kClientHeight * v.scale) / 2;
    return v;
}

int fittingScale(int desktopWidth, int desktopHeight) {
    // With a 600 x 360 layout, a 1920 x 1080 desktop gives 1280 / 600 and 720 / 360, so scale 2.
    const int fit = std::min(desktopWidth * 2 / 3 / Form::kClientWidth,
                             desktopHeight * 2 / 3 / Form::kClientHeight);
    return std::clamp(fit, 1, 4);
}

int largestWindowScale(int width, int height) {
    const int fit = std::min((width - kWindowFrameRoom) / Form::kClientWidth,
                             (height - kWindowFrameRoom) / Form::kClientHeight);
    return std::clamp(fit, 1, 4);
}

}  // namespace plat
