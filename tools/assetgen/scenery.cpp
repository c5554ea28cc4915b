// The landscape pieces shared by places, chapter pictures and the title.
#include "scenery.h"

#include <cmath>

#include "noise.h"

namespace assetgen {

void sky(Canvas& c, const std::vector<Stop>& stops, float horizon) {
    c.shade([&](float, float y, Rgb) { return ramp(stops, y / horizon); });
}

void sun(Canvas& c, float x, float y, float r, Rgb core, Rgb halo, float haloRadius) {
    c.glow(x, y, haloRadius, halo * 0.55f, 2.2f);
    c.glow(x, y, r * 3.0f, halo * 0.6f, 1.6f);
    c.disc(x, y, r, core);
}

void moon(Canvas& c, float x, float y, float r, Rgb light, Rgb haloColour) {
    c.glow(x, y, r * 7, haloColour * 0.35f, 2.5f);
    c.glow(x, y, r * 2.2f, haloColour * 0.35f, 1.5f);
    c.paintFn(static_cast<int>(x - r - 1), static_cast<int>(y - r - 1), static_cast<int>(x + r + 1),
              static_cast<int>(y + r + 1),
              [=](float px, float py) {
                  float dx = px - x, dy = py - y;
                  return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
              },
              [=](float px, float py) {
                  // Maria: darker fBm patches, and a soft limb darkening.
                  float m = fbm(px / r * 1.7f, py / r * 1.7f, 991, 4);
                  float dx = (px - x) / r, dy = (py - y) / r;
                  float limb = 1 - 0.25f * (dx * dx + dy * dy);
                  return light * (limb * (0.82f + 0.3f * smooth(0.45f, 0.65f, 1 - m)));
              });
}

void stars(Canvas& c, std::uint32_t seed, int count, float maxY, float bright) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(0, static_cast<float>(c.w())), y = rng.range(0, maxY);
        float m = rng.uniform();
        float b = bright * (0.15f + 0.85f * m * m * m) * (1 - 0.7f * y / maxY);
        Rgb tint = mix(hex(0xbfd4ff), hex(0xfff1d6), rng.uniform());
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        c.add(ix, iy, tint * b);
        if (m > 0.85f) {  // the few bright ones get a small cross of light
            for (int k = 1; k <= 2; ++k) {
                float f = b * (k == 1 ? 0.45f : 0.15f);
                c.add(ix + k, iy, tint * f);
                c.add(ix - k, iy, tint * f);
                c.add(ix, iy + k, tint * f);
                c.add(ix, iy - k, tint * f);
            }
        } else if (m > 0.6f) {
            c.add(ix + 1, iy, tint * b * 0.3f);
            c.add(ix, iy + 1, tint * b * 0.3f);
        }
    }
}

void clouds(Canvas& c, std::uint32_t seed, float y0, float y1, Rgb lit, Rgb shade, float amount, float stretch) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(c.h(), static_cast<int>(y1)); ++y) {
        float band = std::sin(3.14159f * (y - y0) / (y1 - y0));
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / (90.0f * stretch), y / 90.0f, seed, 6);
            float d = smooth(0.48f, 0.72f, n) * band;
            if (d <= 0) continue;
            float under = fbm(x / (90.0f * stretch), (y - 6) / 90.0f, seed, 6);
            Rgb col = mix(shade, lit, smooth(0.4f, 0.75f, n - under + 0.5f));
            c.blend(x, y, col, d * amount);
        }
    }
}

void dunes(Canvas& c, std::uint32_t seed, float baseY, float amp, float wavelength, Rgb light, Rgb shadow,
           float sunSide, float ripple) {
    auto profile = [=](float x) {
        float u = x / wavelength;
        float n = fbm(u, 0.37f * seed, seed, 3, 0.45f);
        float cell = u + 0.8f * n;
        float f = cell - std::floor(cell);
        // Long windward slope, short steep lee face: an asymmetric tooth, rounded at the crest.
        float tooth = f < 0.72f ? f / 0.72f : (1 - f) / 0.28f;
        tooth = std::pow(tooth, 1.4f);
        float h = 0.55f * tooth + 0.45f * vnoise(u * 0.7f, 3.1f, seed + 5);
        return baseY - amp * h;
    };
    c.belowFn(profile, [=](float x, float y) {
        float top = profile(x);
        float slope = profile(x + 1.5f) - profile(x - 1.5f);  // < 0 when the ground rises to the right
        float lit = smooth(-0.4f, 0.6f, slope * sunSide * 1.2f + 0.15f);
        float depth = clamp01((y - top) / (amp + 30));
        Rgb col = mix(shadow, light, lit * (1 - 0.35f * depth) + 0.25f * depth);
        float rip = std::sin((y + 6 * fbm(x / 40, y / 14, seed + 9, 3)) * 1.1f + x * 0.05f);
        float n = fbm(x / 25, y / 8, seed + 11, 4);
        col = col * (1 + 0.04f * ripple * rip * (0.5f + depth) + 0.08f * (n - 0.5f));
        // A bright rim along the crest catches the low light.
        float rim = std::exp(-(y - top) * 0.6f) * lit;
        return col + light * (0.18f * rim);
    });
}

void haze(Canvas& c, float y, float spread, Rgb colour, float amount) {
    c.shade([&](float, float py, Rgb p) {
        float d = (py - y) / spread;
        return mix(p, colour, amount * std::exp(-d * d));
    });
}

void grain(Canvas& c, std::uint32_t seed, float strength) {
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float n = (hashf(x, y, seed) - 0.5f) * strength;
            c.at(x, y) = c.at(x, y) + Rgb{n, n, n};
        }
}

void wall(Canvas& c, float x0, float y0, float x1, float y1, Rgb base, std::uint32_t seed, float rough,
          float light) {
    c.paintFn(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
              [=](float x, float y) { return (x >= x0 && x < x1 && y >= y0 && y < y1) ? 1.0f : 0.0f; },
              [=](float x, float y) {
                  float n = fbm(x / 30, y / 30, seed, 5);
                  float f = hashf(static_cast<int>(x), static_cast<int>(y), seed + 3);
                  float side = light * ((x - x0) / std::max(1.0f, x1 - x0) - 0.5f);
                  return base * (1 + rough * (n - 0.5f) * 2 + 0.04f * (f - 0.5f) + side);
              });
}

void bricks(Canvas& c, float x0, float y0, float x1, float y1, float course, float len, Rgb joint, float alpha) {
    for (float y = y0 + course; y < y1; y += course) {
        c.rect(x0, y, x1, y + 1, joint, alpha);
        int row = static_cast<int>((y - y0) / course);
        for (float x = x0 + (row % 2 ? len / 2 : 0); x < x1; x += len)
            c.rect(x, y - course + 1, x + 1, y, joint, alpha * 0.8f);
    }
}

void arch(Canvas& c, float cx, float bottom, float halfWidth, float height, Rgb colour, float alpha) {
    float springY = bottom - height + halfWidth;
    c.paint(static_cast<int>(cx - halfWidth - 1), static_cast<int>(bottom - height - 1),
            static_cast<int>(cx + halfWidth + 1), static_cast<int>(bottom), colour,
            [=](float x, float y) {
                if (std::fabs(x - cx) > halfWidth || y > bottom) return 0.0f;
                if (y >= springY) return 1.0f;
                float dx = (x - cx) / halfWidth, dy = (y - springY) / halfWidth;
                return dx * dx + dy * dy <= 1 ? 1.0f : 0.0f;
            },
            alpha);
}

void palm(Canvas& c, std::uint32_t seed, float x, float groundY, float height, Rgb trunk, Rgb leaf) {
    Rng rng(seed);
    float lean = rng.range(-0.35f, 0.35f);
    float topX = x + lean * height, topY = groundY - height;
    const int segs = 24;
    for (int i = 0; i < segs; ++i) {
        float t0 = static_cast<float>(i) / segs, t1 = static_cast<float>(i + 1) / segs;
        auto px = [&](float t) { return x + lean * height * (t * t * 0.6f + t * 0.4f); };
        float w = height * 0.045f * (1.2f - 0.5f * t0);
        Rgb col = trunk * ((i % 2) ? 0.85f : 1.0f);
        c.line(px(t0), groundY - height * t0, px(t1), groundY - height * t1, w, col);
    }
    int fronds = 9;
    for (int f = 0; f < fronds; ++f) {
        float ang = -3.14159f + 3.14159f * (f + 0.5f) / fronds + rng.range(-0.15f, 0.15f);
        float len = height * rng.range(0.38f, 0.55f);
        float px = topX, py = topY;
        for (int s = 0; s < 12; ++s) {
            float t = static_cast<float>(s) / 12;
            float a = ang + (std::cos(ang) > 0 ? 1 : -1) * 0.0f;
            float nx = topX + std::cos(a) * len * (t + 1.0f / 12);
            float ny = topY + std::sin(a) * len * (t + 1.0f / 12) * 0.55f + len * 0.45f * t * t;
            float w = height * 0.035f * (1 - t) + 0.6f;
            c.line(px, py, nx, ny, w, leaf * (0.8f + 0.3f * (1 - t)));
            // Leaflets hang from both sides of the frond.
            if (s % 1 == 0) {
                float ll = len * 0.14f * (1 - t * 0.6f);
                c.line(nx, ny, nx - ll * 0.3f, ny + ll, 1.0f, leaf * 0.75f);
                c.line(nx, ny, nx + ll * 0.3f, ny + ll * 0.9f, 1.0f, leaf * 0.9f);
            }
            px = nx;
            py = ny;
        }
    }
    c.disc(topX, topY + 2, height * 0.04f, trunk * 0.6f);
}

void reflect(Canvas& c, float waterY, float y1, Rgb tint, float tintAmount, std::uint32_t seed) {
    Canvas src = c;
    for (int y = static_cast<int>(waterY); y < std::min(c.h(), static_cast<int>(y1)); ++y) {
        float d = y - waterY;
        for (int x = 0; x < c.w(); ++x) {
            float wob = (vnoise(x / 12.0f, y / 2.5f, seed) - 0.5f) * (2 + d * 0.08f);
            float sy = waterY - d - 1 + wob * 0.6f;
            Rgb r = src.sample(x + wob * 2, std::max(0.0f, sy));
            float fres = 0.55f + 0.3f * clamp01(1 - d / 120);
            c.at(x, y) = mix(r * fres, tint, tintAmount);
        }
    }
}

}  // namespace assetgen
