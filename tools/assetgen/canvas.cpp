// SPDX-License-Identifier: MIT
// Drawing on the float canvas: every shape is anti-aliased by supersampling or by distance.
#include "canvas.h"

#include "noise.h"

namespace assetgen {

// Needs at least one stop, sorted by ascending at. Values of t before the first stop or past the
// last take the end colour. Two stops at the same place make a hard edge without dividing by zero:
// segment i is reached only when t lies above stops[i - 1].at, so its length is positive. With
// stops at 0 and 0.5, t = 0.25 gives k = 0.5, an even mix.
Rgb ramp(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().c;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return mix(stops[i - 1].c, stops[i].c, k);
        }
    }
    return stops.back().c;
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill) {}

// Bilinear lookup in which whole coordinates fall exactly on pixels, unlike the + 0.5 centres that
// shade passes out. At x = 2.25 the result takes three quarters of column 2 and one quarter of
// column 3.
Rgb Canvas::sample(float x, float y) const {
    x = std::clamp(x, 0.0f, static_cast<float>(w_ - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(h_ - 1));
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // On the last column or row the neighbour is the pixel itself, which keeps the read inside
    // px_.
    int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
    float tx = x - x0, ty = y - y0;
    return mix(mix(at(x0, y0), at(x1, y0), tx), mix(at(x0, y1), at(x1, y1), tx), ty);
}

// Pixels outside the canvas are dropped, so callers may draw partly off the edge. Alpha is capped
// at 1 because a larger weight would push the mix past c.
void Canvas::blend(int x, int y, Rgb c, float a) {
    if (!inside(x, y) || a <= 0) return;
    Rgb& p = at(x, y);
    p = mix(p, c, std::min(a, 1.0f));
}

// Sums are not limited here and may exceed 1; toByte clamps them on output.
void Canvas::add(int x, int y, Rgb c) {
    if (!inside(x, y)) return;
    at(x, y) = at(x, y) + c;
}

// Works in place, row by row, so an f that samples this same canvas would see pixels already
// changed.
void Canvas::shade(const std::function<Rgb(float, float, Rgb)>& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) at(x, y) = f(x + 0.5f, y + 0.5f, at(x, y));
}

// The box is inclusive at both ends and only bounds the work; cover decides the shape. Each pixel
// averages a 4 by 4 grid of cover samples, while colour is asked once, at the centre. With 4 of 16
// samples covered and alpha 0.5, the pixel is blended at 0.125.
void Canvas::paintFn(int x0, int y0, int x1, int y1,
                     const std::function<float(float, float)>& cover,
                     const std::function<Rgb(float, float)>& colour, float alpha) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w_ - 1);
    y1 = std::min(y1, h_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    sum += clamp01(cover(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4));
            if (sum > 0) blend(x, y, colour(x + 0.5f, y + 0.5f), alpha * sum / 16);
        }
}

void Canvas::paint(int x0, int y0, int x1, int y1, Rgb c,
                   const std::function<float(float, float)>& cover, float alpha) {
    paintFn(
        x0, y0, x1, y1, cover, [c](float, float) { return c; }, alpha);
}

// The half-open test keeps two rectangles that share an edge from both claiming a sample. With x0
// = 1.5, pixel 1 has its samples at 1.625 and 1.875 inside and is half covered.
void Canvas::rect(float x0, float y0, float x1, float y1, Rgb c, float alpha) {
    paint(
        static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
        static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)), c,
        [=](float x, float y) { return (x >= x0 && x < x1 && y >= y0 && y < y1) ? 1.0f : 0.0f; },
        alpha);
}

void Canvas::disc(float cx, float cy, float r, Rgb c, float alpha) {
    ellipse(cx, cy, r, r, c, alpha);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha) {
    // The extra pixel on each side makes up for the casts, which truncate towards zero.
    paint(
        static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1), static_cast<int>(cx + rx + 1),
        static_cast<int>(cy + ry + 1), c,
        [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1 ? 1.0f : 0.0f;
        },
        alpha);
}

// Even-odd rule: counts the edges crossed to the right of the point, so doubly enclosed areas are
// holes.
static bool inPolygon(const std::vector<std::pair<float, float>>& p, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Comparing both ends with the same strict test counts a shared vertex once and skips
        // horizontal edges, so the division below never has a zero divisor.
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                    p[i].first)
            in = !in;
    }
    return in;
}

void Canvas::polygon(const std::vector<std::pair<float, float>>& pts, Rgb c, float alpha) {
    // With no points these limits stay inverted and nothing is painted.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    paint(
        static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 1,
        static_cast<int>(y1) + 1, c,
        [&](float x, float y) { return inPolygon(pts, x, y) ? 1.0f : 0.0f; }, alpha);
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Rgb c, float alpha) {
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    float hw = width / 2;
    paint(
        static_cast<int>(std::min(x0, x1) - hw - 1), static_cast<int>(std::min(y0, y1) - hw - 1),
        static_cast<int>(std::max(x0, x1) + hw + 1), static_cast<int>(std::max(y0, y1) + hw + 1), c,
        [=](float x, float y) {
            // Nearest point on the segment, clamped to its ends, which gives round caps. A
            // zero-length line becomes a dot of diameter width.
            float t = len2 > 0 ? clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0;
            float px = x0 + dx * t - x, py = y0 + dy * t - y;
            return px * px + py * py <= hw * hw ? 1.0f : 0.0f;
        },
        alpha);
}

// Fills from top(x) down to the bottom edge. The curve is read at four places per column, and
// vertical coverage is computed from each height rather than sampled: a height of 10.25 covers row
// 10 by 0.75.
void Canvas::belowFn(const std::function<float(float)>& top,
                     const std::function<Rgb(float, float)>& colour, float alpha) {
    for (int x = 0; x < w_; ++x) {
        float t[4];
        for (int s = 0; s < 4; ++s) t[s] = top(x + (s + 0.5f) / 4);
        float tmin = std::min(std::min(t[0], t[1]), std::min(t[2], t[3]));
        int ystart = std::max(0, static_cast<int>(std::floor(tmin)));
        for (int y = ystart; y < h_; ++y) {
            float cov = 0;
            for (int s = 0; s < 4; ++s) cov += clamp01(y + 1 - t[s]);
            if (cov > 0) blend(x, y, colour(x + 0.5f, y + 0.5f), alpha * cov / 4);
        }
    }
}

void Canvas::below(const std::function<float(float)>& top, Rgb c, float alpha) {
    belowFn(
        top, [c](float, float) { return c; }, alpha);
}

void Canvas::glow(float cx, float cy, float r, Rgb c, float power) {
    int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(w_ - 1, static_cast<int>(cx + r));
    int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(h_ - 1, static_cast<int>(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            // The d < 1 test also keeps the base of pow positive. With power 2, a pixel at half
            // the radius receives a quarter of c.
            if (d < 1) add(x, y, c * std::pow(1 - d, power));
        }
}

void Canvas::vignette(float strength, Rgb tint) {
    shade([&](float x, float y, Rgb p) {
        float dx = (x / w_ - 0.5f) * 2, dy = (y / h_ - 0.5f) * 2;
        // The centre is 0 and the corners are about 1.30, short of the 1.45 upper limit below.
        float d = std::sqrt(dx * dx * 0.8f + dy * dy * 0.9f);
        float k = smooth(0.55f, 1.45f, d) * strength;
        return mix(p, tint, k);
    });
}

// Three box passes come close to a Gaussian. Each runs horizontally into tmp, then vertically
// back, so no window reads values already blurred in its own direction. Clamped indexes repeat the
// border pixels, so the fixed divisor 2 * radius + 1 holds at the edges too.
void Canvas::blur(int radius) {
    if (radius <= 0) return;
    std::vector<Rgb> tmp(px_.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Rgb s;
                for (int k = -radius; k <= radius; ++k) s = s + at(std::clamp(x + k, 0, w_ - 1), y);
                tmp[static_cast<std::size_t>(y) * w_ + x] = s * (1.0f / (2 * radius + 1));
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Rgb s;
                for (int k = -radius; k <= radius; ++k)
                    s = s + tmp[static_cast<std::size_t>(std::clamp(y + k, 0, h_ - 1)) * w_ + x];
                at(x, y) = s * (1.0f / (2 * radius + 1));
            }
    }
}

void Canvas::grade(const std::function<Rgb(Rgb)>& f) {
    for (auto& p : px_) p = f(p);
}

void Canvas::drawImage(const Canvas& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.h(); ++y)
        for (int x = 0; x < src.w(); ++x) blend(dx + x, dy + y, src.at(x, y), alpha);
}

// Rounds to the nearest step and clamps: 0.5 becomes 128, and 1.2 becomes 255.
static std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(
        std::clamp(static_cast<int>(std::floor(v * 255.0f + 0.5f)), 0, 255));
}

std::vector<std::uint8_t> Canvas::toBytes(std::uint32_t seed) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 3);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Triangular dither of about one step hides banding in the slow sky gradients.
            float d = (hashf(x, y, seed) + hashf(x, y, seed + 7) - 1.0f) / 255.0f;
            // The same offset goes to all three channels, so the dither shifts brightness without
            // adding coloured specks.
            const Rgb& p = at(x, y);
            std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 3;
            out[i] = toByte(p.r + d);
            out[i + 1] = toByte(p.g + d);
            out[i + 2] = toByte(p.b + d);
        }
    return out;
}

// Without dither, equal colours give equal bytes, so flat areas stay flat.
std::vector<std::uint8_t> Canvas::toBytesExact() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 3);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        out[i * 3] = toByte(px_[i].r);
        out[i * 3 + 1] = toByte(px_[i].g);
        out[i * 3 + 2] = toByte(px_[i].b);
    }
    return out;
}

// Averages whole source pixels without fractional weights. Going from 300 to 200 wide, column 0
// takes source column 0 and column 1 takes columns 1 and 2. When enlarging, each span is held to
// at least one pixel, which repeats source pixels.
Canvas resample(const Canvas& src, int w, int h) {
    Canvas out(w, h);
    float sx = static_cast<float>(src.w()) / w, sy = static_cast<float>(src.h()) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int x0 = static_cast<int>(x * sx),
                x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int y0 = static_cast<int>(y * sy),
                y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            Rgb s;
            int n = 0;
            for (int yy = y0; yy < y1 && yy < src.h(); ++yy)
                for (int xx = x0; xx < x1 && xx < src.w(); ++xx, ++n) s = s + src.at(xx, yy);
            out.at(x, y) = s * (1.0f / std::max(n, 1));
        }
    return out;
}

}  // namespace assetgen
