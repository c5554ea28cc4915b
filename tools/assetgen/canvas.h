// SPDX-License-Identifier: MIT
// A floating-point RGB canvas with the soft, anti-aliased drawing operations the pictures use.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// 0xRRGGBB to a colour.
inline Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
inline float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
inline Rgb saturate(Rgb c, float k) {
    float l = luma(c);
    return {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
}

// A colour ramp: stops at positions 0..1, linearly interpolated.
struct Stop {
    float at;
    Rgb c;
};
Rgb ramp(const std::vector<Stop>& stops, float t);

class Canvas {
  public:
    Canvas(int w, int h, Rgb fill = {});
    int w() const { return w_; }
    int h() const { return h_; }
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    const Rgb& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgb sample(float x, float y) const;  // bilinear, clamped at the edges

    void blend(int x, int y, Rgb c, float a);
    void add(int x, int y, Rgb c);
    // Calls f(x, y) for each pixel centre and blends its colour by the returned alpha.
    void shade(const std::function<Rgb(float x, float y, Rgb under)>& f);
    // Paints colour c wherever cover(x, y) > 0, over the given box, 4x4 supersampled.
    void paint(int x0, int y0, int x1, int y1, Rgb c,
               const std::function<float(float x, float y)>& cover, float alpha = 1.0f);
    void paintFn(int x0, int y0, int x1, int y1,
                 const std::function<float(float x, float y)>& cover,
                 const std::function<Rgb(float x, float y)>& colour, float alpha = 1.0f);

    void rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1.0f);
    void disc(float cx, float cy, float r, Rgb c, float alpha = 1.0f);
    void ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha = 1.0f);
    void polygon(const std::vector<std::pair<float, float>>& pts, Rgb c, float alpha = 1.0f);
    void line(float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1.0f);
    // Fills everything below the curve y = top(x) (anti-aliased along the curve).
    void below(const std::function<float(float x)>& top, Rgb c, float alpha = 1.0f);
    void belowFn(const std::function<float(float x)>& top,
                 const std::function<Rgb(float x, float y)>& colour, float alpha = 1.0f);
    // Adds light that falls off smoothly from (cx, cy) out to radius r.
    void glow(float cx, float cy, float r, Rgb c, float power = 2.0f);
    void vignette(float strength, Rgb tint = {});
    void blur(int radius);  // box blur, three passes approximate a gaussian
    void grade(const std::function<Rgb(Rgb)>& f);
    void drawImage(const Canvas& src, int dx, int dy, float alpha = 1.0f);

    // 8-bit RGB, row by row from the top, dithered with a fixed pattern.
    std::vector<std::uint8_t> toBytes(std::uint32_t seed = 1) const;
    // Same without dither (for sprites whose key colour must stay exact).
    std::vector<std::uint8_t> toBytesExact() const;

  private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// Nearest-neighbour free downscale by area averaging to an exact size.
Canvas resample(const Canvas& src, int w, int h);

}  // namespace assetgen
