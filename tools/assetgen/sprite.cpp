// SPDX-License-Identifier: MIT
// Keyed sprites: supersampled shapes, reduced to hard-edged pixels so the key colour stays exact.
#include "sprite.h"

namespace assetgen {

// Shapes go into two layers with the same geometry, the colour into one and white into the other
// as a mask, both scale times the output size, so callers give coordinates in enlarged pixels.
// Flattening shrinks both layers and lets the mask choose which pixels survive. Paint first, then
// tint, since tinting reaches only what is already in the mask.
Sprite::Sprite(int w, int h, int scale, Rgb edge)
    : scale_(scale), col_(w * scale, h * scale, edge), alpha_(w * scale, h * scale) {}

void Sprite::paintFn(float x0, float y0, float x1, float y1,
                     const std::function<float(float, float)>& cover,
                     const std::function<Rgb(float, float)>& colour) {
    // The cast drops the fraction, so the box is widened by a pixel each way: 10.7 to 20.3 becomes
    // 9 to 21. The cover function still decides the shape.
    int ix0 = static_cast<int>(x0) - 1, iy0 = static_cast<int>(y0) - 1;
    int ix1 = static_cast<int>(x1) + 1, iy1 = static_cast<int>(y1) + 1;
    col_.paintFn(ix0, iy0, ix1, iy1, cover, colour);
    alpha_.paint(ix0, iy0, ix1, iy1, {1, 1, 1}, cover);
}

void Sprite::paint(float x0, float y0, float x1, float y1,
                   const std::function<float(float, float)>& cover, Rgb c) {
    paintFn(x0, y0, x1, y1, cover, [c](float, float) { return c; });
}

void Sprite::ellipse(float cx, float cy, float rx, float ry, Rgb c) {
    paint(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1 ? 1.0f : 0.0f;
        },
        c);
}

void Sprite::polygon(const std::vector<std::pair<float, float>>& pts, Rgb c) {
    col_.polygon(pts, c);
    alpha_.polygon(pts, {1, 1, 1});
}

void Sprite::line(float x0, float y0, float x1, float y1, float width, Rgb c) {
    col_.line(x0, y0, x1, y1, width, c);
    alpha_.line(x0, y0, x1, y1, width, {1, 1, 1});
}

void Sprite::tint(const std::function<Rgb(float, float, Rgb)>& f) {
    for (int y = 0; y < col_.h(); ++y)
        for (int x = 0; x < col_.w(); ++x)
            if (alpha_.at(x, y).r > 0.01f) col_.at(x, y) = f(x + 0.5f, y + 0.5f, col_.at(x, y));
}

std::vector<std::uint8_t> Sprite::flatten(Rgb key) const {
    int w = col_.w() / scale_, h = col_.h() / scale_;
    Canvas c = resample(col_, w, h), a = resample(alpha_, w, h);
    Canvas out(w, h, key);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.at(x, y).r >= 0.5f) out.at(x, y) = c.at(x, y);
    // Compared as bytes, because a colour that differs slightly from the key can still round to
    // the same three values.
    auto bytes = out.toBytesExact();
    auto k = Canvas(1, 1, key).toBytesExact();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            // A key blue of 255 gives 254; 0 goes up to 1, as subtracting would wrap to 255.
            if (a.at(x, y).r >= 0.5f && bytes[i] == k[0] && bytes[i + 1] == k[1] &&
                bytes[i + 2] == k[2])
                bytes[i + 2] =
                    static_cast<std::uint8_t>(k[2] > 0 ? k[2] - 1 : 1);  // keep it opaque
        }
    // The bottom-left pixel names the see-through colour, whatever the figure does.
    std::size_t bl = static_cast<std::size_t>(h - 1) * w * 3;
    // Written last, so it overrides both the figure and the nudge above.
    bytes[bl] = k[0];
    bytes[bl + 1] = k[1];
    bytes[bl + 2] = k[2];
    return bytes;
}

}  // namespace assetgen
