// SPDX-License-Identifier: MIT
// Drawing into a frame: pictures placed by the layout's coordinates at the frame's scale, and
// filled rectangles. Every function draws only inside `clip` (layout coordinates) and the frame.
#pragma once
#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/view.h"

namespace plat {

// How a picture's pixels meet the frame.
enum class Blend {
    Opaque,  // copied
    Keyed,   // the picture's key colour (its bottom-left pixel) is left out
    Alpha,   // blended by the pixels' own alpha (rendered text)
};

// Draws `pic` with its top-left at layout point (x, y), enlarged by view.scale: by whole pixels,
// or filtered when view.smooth (the key colour then fades out at the edges instead of leaving
// a fringe).
void drawPicture(Picture& frame, const Picture& pic, int x, int y, const Rect& clip, Blend blend,
                 const View& view);

// Draws `pic`, already at the frame's scale (text rendered at that size), with its top-left at
// frame pixel (fx, fy), blended by its alpha.
void drawScaledText(Picture& frame, const Picture& pic, int fx, int fy, const Rect& clip,
                    const View& view);

// Fills the layout rectangle `area` with `colour`, blended by the colour's alpha.
void fillRect(Picture& frame, const Rect& area, Pixel colour, const View& view);

// The layout rectangle `r` in the pixels of a frame at `scale`.
inline Rect scaled(const Rect& r, int scale) {
    return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

}  // namespace plat
