// SPDX-License-Identifier: MIT
// How the frame is drawn: at a whole-number scale of the 600 x 360 layout, with pictures
// enlarged smoothly or by whole pixels. Text is always drawn at the scale itself, so it stays
// crisp. Scale 1 is the layout as it is, and draws exactly what it always drew.
#pragma once

namespace plat {

struct View {
    int scale = 1;
    bool smooth = false;  // pictures filtered (bilinear) rather than repeated pixel by pixel
    bool operator==(const View&) const = default;
};

}  // namespace plat
