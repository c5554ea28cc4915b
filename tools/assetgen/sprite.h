// SPDX-License-Identifier: MIT
// A keyed sprite: a colour layer and a coverage layer drawn together, flattened onto a key colour.
#pragma once

#include <functional>

#include "canvas.h"

namespace assetgen {

class Sprite {
  public:
    // Drawn at `scale` times the final size; edges become hard pixels when flattened.
    Sprite(int w, int h, int scale, Rgb edge);
    int w() const { return col_.w(); }
    int h() const { return col_.h(); }
    float scale() const { return static_cast<float>(scale_); }

    void paintFn(float x0, float y0, float x1, float y1,
                 const std::function<float(float, float)>& cover,
                 const std::function<Rgb(float, float)>& colour);
    void paint(float x0, float y0, float x1, float y1,
               const std::function<float(float, float)>& cover, Rgb c);
    void ellipse(float cx, float cy, float rx, float ry, Rgb c);
    void polygon(const std::vector<std::pair<float, float>>& pts, Rgb c);
    void line(float x0, float y0, float x1, float y1, float width, Rgb c);
    // Shading that changes colour only where the sprite already has paint.
    void tint(const std::function<Rgb(float x, float y, Rgb under)>& f);
    Canvas& colour() { return col_; }

    // Final pixels: the key colour outside the figure; inside, the figure, never exactly the key.
    std::vector<std::uint8_t> flatten(Rgb key) const;

  private:
    int scale_;
    Canvas col_, alpha_;
};

}  // namespace assetgen
