// SPDX-License-Identifier: MIT
// The landscape pieces shared by places, chapter pictures and the title.
#include "scenery.h"

#include <cmath>

#include "noise.h"

namespace assetgen {

// Paints landscape layers straight into a caller's Canvas, from whole skies down to a single
// walking figure. Nothing is remembered between calls: variation comes from the seed arguments,
// through noise lookups or a local Rng. Later calls paint over or blend with earlier ones, so call
// order sets depth: sky first, then far shapes, near shapes and finishing passes. Functions that
// read the picture back, such as the reflection, haze and dream look, affect what is already drawn
// and must follow it.
void sky(Canvas& c, const std::vector<Stop>& stops, float horizon) {
    // The old pixel colour is ignored, so this wipes earlier drawing. horizon is a divisor and
    // must not be 0.
    c.shade([&](float, float y, Rgb) { return ramp(stops, y / horizon); });
}

void sun(Canvas& c, float x, float y, float r, Rgb core, Rgb halo, float haloRadius) {
    // A wide faint glow, then a tighter one; the disc goes last so the glows do not tint its core.
    c.glow(x, y, haloRadius, halo * 0.55f, 2.2f);
    c.glow(x, y, r * 3.0f, halo * 0.6f, 1.6f);
    c.disc(x, y, r, core);
}

void moon(Canvas& c, float x, float y, float r, Rgb light, Rgb haloColour) {
    c.glow(x, y, r * 7, haloColour * 0.35f, 2.5f);
    c.glow(x, y, r * 2.2f, haloColour * 0.35f, 1.5f);
    // The box is padded by a pixel because the casts drop fractions. The first lambda decides
    // coverage, the second colour.
    c.paintFn(
        static_cast<int>(x - r - 1), static_cast<int>(y - r - 1), static_cast<int>(x + r + 1),
        static_cast<int>(y + r + 1),
        [=](float px, float py) {
            float dx = px - x, dy = py - y;
            return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
        },
        [=](float px, float py) {
            // Maria: darker fBm patches, and a soft limb darkening.
            float m = fbm(px / r * 1.7f, py / r * 1.7f, 991, 4);
            float dx = (px - x) / r, dy = (py - y) / r;
            // 1 at the centre, 0.75 at the rim.
            float limb = 1 - 0.25f * (dx * dx + dy * dy);
            return light * (limb * (0.9f + 0.14f * smooth(0.4f, 0.7f, 1 - m)));
        });
}

void stars(Canvas& c, std::uint32_t seed, int count, float maxY, float bright) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The draws come from one sequence, so adding or reordering one changes all the stars
        // after it.
        float x = rng.range(0, static_cast<float>(c.w())), y = rng.range(0, maxY);
        float m = rng.uniform();
        // Cubing m keeps most stars dim: m = 0.5 gives about 0.26 of full brightness, m = 1 gives
        // all of it. The last factor fades stars to 30% at maxY, where the sky is hazier.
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

void clouds(Canvas& c, std::uint32_t seed, float y0, float y1, Rgb lit, Rgb shade, float amount,
            float stretch) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(c.h(), static_cast<int>(y1));
         ++y) {
        // Fades the layer out at both edges: with rows 0 to 160, row 80 has full strength and row
        // 40 about 0.71. y1 must differ from y0.
        float band = std::sin(3.14159f * (y - y0) / (y1 - y0));
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / (90.0f * stretch), y / 90.0f, seed, 6);
            float d = smooth(0.48f, 0.72f, n) * band;
            if (d <= 0) continue;
            // The same noise six rows higher. Where it is thinner than here, this is an upper edge
            // of the cloud and takes the lit colour; where it is denser, the colour moves to
            // shade.
            float under = fbm(x / (90.0f * stretch), (y - 6) / 90.0f, seed, 6);
            Rgb col = mix(shade, lit, smooth(0.4f, 0.75f, n - under + 0.5f));
            c.blend(x, y, col, d * amount);
        }
    }
}

void dunes(Canvas& c, std::uint32_t seed, float baseY, float amp, float wavelength, Rgb light,
           Rgb shadow, float sunSide, float ripple) {
    // Worked in a mirrored frame when the sun is on the right, so the slip face is always the
    // short face after each crest and falls away from the light.
    const float width = static_cast<float>(c.w());
    // The gentle face takes 70% of each dune's length, the slip face the other 30%.
    const float leeShare = 0.3f;
    // Mirrors x for a sun on the right: at width 600, x = 100 becomes 500. Names with xm are in
    // this frame.
    auto local = [=](float x) { return sunSide < 0 ? x : width - x; };
    // Distance in wavelengths, shifted by noise so dunes differ in length. The whole part numbers
    // the dune, the fraction is the place within it.
    auto cellOf = [=](float xm) {
        float u = xm / wavelength;
        return u + 0.6f * (fbm(u * 0.8f, 0.37f * seed, seed, 3, 0.45f) - 0.5f);
    };
    auto heightOf = [=](float xm) {
        float cell = cellOf(xm);
        float f = cell - std::floor(cell);
        // Both faces reach 1 at f = 0.7 and 0 at the cell's ends, so they join without a step. For
        // example, f = 0.35 gives 0.5, which the sine lifts to about 0.71.
        float rise = f < 1 - leeShare ? f / (1 - leeShare) : (1 - f) / leeShare;
        rise = f < 1 - leeShare ? std::sin(rise * 1.5708f) : std::pow(rise, 0.75f);
        // One size per dune. It may jump between cells because rise is 0 there and cancels it.
        float big = 0.55f + 0.45f * vnoise(std::floor(cell) * 0.9f, 7.7f, seed + 3);
        return amp * (0.25f + 0.75f * rise * big) *
               (0.8f + 0.2f * vnoise(xm / wavelength * 2.3f, 1.3f, seed + 5));
    };
    auto profile = [=](float x) { return baseY - heightOf(local(x)); };

    // Every crest of the band, found once. Each slip face is a wedge that leaves its crest and
    // widens downward; a point is shaded by every wedge that covers it, whichever crest it
    // belongs to, so the shading runs on across the columns without a seam.
    struct Crest {
        float x, y;
    };
    std::vector<Crest> crests;
    const float spread = 1.7f, slant = 0.9f;
    // Crests left of the frame can still throw a wedge into view, so the search starts this far
    // out. Wavelength 220 on a 360-row canvas gives 66 + 612 + 40 = 718.
    const float reach = leeShare * wavelength + spread * static_cast<float>(c.h()) + 40;
    {
        // A crest is where the phase passes 1 - leeShare: the shifted cell crosses a whole number.
        float prev = cellOf(-reach - 2) - (1 - leeShare);
        for (float xm = -reach; xm <= width + 2; xm += 0.5f) {
            float cell = cellOf(xm) - (1 - leeShare);
            // A phase going from 2.69 to 2.71 becomes 1.99 to 2.01 after the shift, which marks a
            // crest. Crests are stored in rising x, and slipShade relies on that order.
            if (std::floor(cell) > std::floor(prev)) crests.push_back({xm, baseY - heightOf(xm)});
            prev = cell;
        }
    }
    // Holds crests and reach by reference, so it must not be used after dunes returns.
    auto slipShade = [&](float xm, float y) {
        float shade = 0;
        for (const Crest& k : crests) {
            // Crests are sorted, so the rest lie further right. The margin of 2 exceeds the 1.2
            // softening of the ridge edge.
            if (k.x > xm + 2) break;
            if (k.x < xm - reach) continue;
            float dy = std::max(0.0f, y - k.y);
            // Curves the wedge gently near the crest, then approaches a steady slope of 0.6: dy =
            // 50 gives 15.
            float bend = 0.012f * dy * dy / (1 + dy * 0.02f);
            float ridge = k.x + dy * slant + bend;  // the sharp crest line
            float foot =
                k.x + leeShare * wavelength + dy * spread + bend;  // where the slip face ends
            // Taking the maximum keeps overlapping wedges from adding up to a darker shade than
            // one alone.
            shade = std::max(shade, smooth(ridge - 1.2f, ridge + 1.2f, xm) *
                                        (1 - smooth(foot - 18, foot + 18, xm)));
        }
        return shade;
    };

    c.belowFn(profile, [=](float x, float y) {
        float xm = local(x);
        float cell = cellOf(xm);
        float f = cell - std::floor(cell);
        // 0 in the trough, 1 on the crest, on both faces: brighter toward the crest.
        float toCrest = f < 1 - leeShare ? f / (1 - leeShare) : (1 - f) / leeShare;
        float shade = slipShade(xm, y);
        // profile mirrors x itself, so it takes the canvas x, not xm.
        float top = profile(x);
        float depth = clamp01((y - top) / (amp + 40));
        Rgb lit = mix(light, light * 0.86f + shadow * 0.14f, depth * 0.8f);
        lit = lit * (0.9f + 0.12f * smooth(0.0f, 1.0f, toCrest));
        Rgb dark = mix(shadow, shadow * 0.85f + light * 0.15f, depth);
        Rgb col = mix(lit, dark, shade * 0.92f);
        float rip = std::sin((y * 1.3f + 8 * fbm(xm / 50, y / 16, seed + 9, 3) * 4) + xm * 0.06f);
        float n = fbm(xm / 25, y / 8, seed + 11, 4);
        // Ripples strengthen with depth and drop to 40% in full shade.
        col = col * (1 + 0.035f * ripple * rip * (0.3f + depth) * (1 - 0.6f * shade) +
                     0.07f * (n - 0.5f));
        // A thin bright rim along the crest catches the low light.
        float rim = std::exp(-(y - top) * 0.7f) * (1 - shade);
        return col + light * (0.16f * rim);
    });
}

void haze(Canvas& c, float y, float spread, Rgb colour, float amount) {
    c.shade([&](float, float py, Rgb p) {
        // A bell curve: full amount at row y, about 37% of it spread rows away. spread must not be
        // 0.
        float d = (py - y) / spread;
        return mix(p, colour, amount * std::exp(-d * d));
    });
}

void grain(Canvas& c, std::uint32_t seed, float strength) {
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            // One value goes to all three channels, so grain shifts brightness without adding
            // colour specks.
            float n = (hashf(x, y, seed) - 0.5f) * strength;
            c.at(x, y) = c.at(x, y) + Rgb{n, n, n};
        }
}

void wall(Canvas& c, float x0, float y0, float x1, float y1, Rgb base, std::uint32_t seed,
          float rough, float light) {
    c.paintFn(
        static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
        [=](float x, float y) { return (x >= x0 && x < x1 && y >= y0 && y < y1) ? 1.0f : 0.0f; },
        [=](float x, float y) {
            float n = fbm(x / 30, y / 30, seed, 5);
            float f = hashf(static_cast<int>(x), static_cast<int>(y), seed + 3);
            // Runs from -light/2 at the left to +light/2 at the right, so 0.4 gives factors near
            // 0.8 and 1.2. The max guards against a zero width.
            float side = light * ((x - x0) / std::max(1.0f, x1 - x0) - 0.5f);
            return base * (1 + rough * (n - 0.5f) * 2 + 0.04f * (f - 0.5f) + side);
        });
}

void bricks(Canvas& c, float x0, float y0, float x1, float y1, float course, float len, Rgb joint,
            float alpha) {
    // course and len must be positive or the loops do not advance. Upright joints are drawn for
    // the course above each line, so a partial course at the bottom gets none.
    for (float y = y0 + course; y < y1; y += course) {
        c.rect(x0, y, x1, y + 1, joint, alpha);
        int row = static_cast<int>((y - y0) / course);
        // Odd rows shift by half a brick, so joints do not line up between courses.
        for (float x = x0 + (row % 2 ? len / 2 : 0); x < x1; x += len)
            c.rect(x, y - course + 1, x + 1, y, joint, alpha * 0.8f);
    }
}

void arch(Canvas& c, float cx, float bottom, float halfWidth, float height, Rgb colour,
          float alpha) {
    // Where the straight sides meet the round head. height includes the head: bottom 200, height
    // 100 and halfWidth 30 put this at 130 and the top at 100.
    float springY = bottom - height + halfWidth;
    c.paint(
        static_cast<int>(cx - halfWidth - 1), static_cast<int>(bottom - height - 1),
        static_cast<int>(cx + halfWidth + 1), static_cast<int>(bottom), colour,
        [=](float x, float y) {
            if (std::fabs(x - cx) > halfWidth || y > bottom) return 0.0f;
            if (y >= springY) return 1.0f;
            float dx = (x - cx) / halfWidth, dy = (y - springY) / halfWidth;
            return dx * dx + dy * dy <= 1 ? 1.0f : 0.0f;
        },
        alpha);
}

void palm(Canvas& c, std::uint32_t seed, float x, float groundY, float height, Rgb trunk,
          Rgb leaf) {
    Rng rng(seed);
    float lean = rng.range(-0.35f, 0.35f);
    // Must match px(1) below, whose weights 0.6 and 0.4 sum to 1, or the crown would leave the
    // trunk.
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
        // Fans the fronds over the upper half circle. y grows downward, so negative angles point
        // up: before the jitter, frond 0 is at -170 degrees and frond 4 at -90.
        float ang = -3.14159f + 3.14159f * (f + 0.5f) / fronds + rng.range(-0.15f, 0.15f);
        float len = height * rng.range(0.38f, 0.55f);
        float px = topX, py = topY;
        for (int s = 0; s < 12; ++s) {
            float t = static_cast<float>(s) / 12;
            float a = ang + (std::cos(ang) > 0 ? 1 : -1) * 0.0f;
            float nx = topX + std::cos(a) * len * (t + 1.0f / 12);
            // The squared term makes the frond droop more toward its tip.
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
    // Reads come from this copy, so rows already written do not feed later samples.
    Canvas src = c;
    for (int y = static_cast<int>(waterY); y < std::min(c.h(), static_cast<int>(y1)); ++y) {
        float d = y - waterY;
        for (int x = 0; x < c.w(); ++x) {
            // Ripples are wide and flat, and their swing grows with distance from the waterline.
            // waterY must not be negative, as it sets the first row written.
            float wob = (vnoise(x / 12.0f, y / 2.5f, seed) - 0.5f) * (2 + d * 0.08f);
            float sy = waterY - d - 1 + wob * 0.6f;
            // Where the water is deeper than the scene above it, the top row is repeated.
            Rgb r = src.sample(x + wob * 2, std::max(0.0f, sy));
            float fres = 0.55f + 0.3f * clamp01(1 - d / 120);
            c.at(x, y) = mix(r * fres, tint, tintAmount);
        }
    }
}

void mountains(Canvas& c, std::uint32_t seed, float baseY, float amp, float scale, Rgb colour,
               Rgb hazeColour, bool mesa) {
    auto top = [=](float x) {
        float r = ridged(x / scale, 0.5f, seed, 5);
        // Cuts peaks flat and rescales to 1: noise of about 0.48 or more becomes the tabletop.
        if (mesa) r = std::min(0.62f, r * 1.3f) / 0.62f;
        return baseY - amp * r;
    };
    c.belowFn(top, [=](float x, float y) {
        float d = clamp01((y - top(x)) / amp);
        float n = fbm(x / (scale * 0.3f), y / 20, seed + 4, 4);
        return mix(colour * (0.9f + 0.2f * n), hazeColour, 0.35f * d);
    });
}

void walker(Canvas& c, float x, float y, float h, Rgb colour, bool facingLeft) {
    // Flips the feet, staff and scarf; the head, cloak and hips stay put.
    float s = facingLeft ? -1.0f : 1.0f;
    c.ellipse(x, y - h * 0.88f, h * 0.07f, h * 0.08f, colour);  // head
    c.polygon({{x - h * 0.1f, y - h * 0.8f},
               {x + h * 0.1f, y - h * 0.8f},  // cloak
               {x + h * 0.16f, y - h * 0.3f},
               {x - h * 0.16f, y - h * 0.3f}},
              colour);
    c.line(x - h * 0.05f, y - h * 0.32f, x - s * h * 0.12f, y, h * 0.06f,
           colour);  // legs mid-stride
    c.line(x + h * 0.05f, y - h * 0.32f, x + s * h * 0.1f, y, h * 0.06f, colour);
    c.line(x + s * h * 0.2f, y - h * 0.95f, x + s * h * 0.28f, y, h * 0.025f + 0.4f,
           colour);  // staff
    c.polygon({{x - s * h * 0.08f, y - h * 0.8f},
               {x - s * h * 0.3f, y - h * 0.55f},
               {x - s * h * 0.1f, y - h * 0.5f}},
              colour);  // scarf in the wind
}

void milkyWay(Canvas& c, std::uint32_t seed, float x0, float y0, float x1, float y1, float width) {
    float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    c.shade([&](float x, float y, Rgb p) {
        // Not clamped, so the glow runs on past both end points, which must differ. The scattered
        // stars below stay between them.
        float t = ((x - x0) * dx + (y - y0) * dy) / (len * len);
        float px = x0 + dx * t - x, py = y0 + dy * t - y;
        float d = std::sqrt(px * px + py * py) / width;
        float band = std::exp(-d * d * 2);
        float n = fbm(x / 40, y / 40, seed, 6);
        float dust = smooth(0.45f, 0.6f, fbm(x / 25, y / 25, seed + 1, 5));
        Rgb glow = mix(hex(0x4a5a9a), hex(0xd8c8e8), n) * (band * (0.25f + 0.35f * n));
        // The dust also dims what was drawn before, so stars meant to stay bright are added
        // afterwards.
        return (p + glow) * (1 - 0.3f * band * dust);
    });
    Rng r(seed + 2);
    for (int i = 0; i < 900; ++i) {
        // Two draws summed crowd the stars toward the centre line, with none beyond width.
        float t = r.uniform(), off = (r.uniform() + r.uniform() - 1) * width;
        float x = x0 + dx * t - dy / len * off, y = y0 + dy * t + dx / len * off;
        c.add(static_cast<int>(x), static_cast<int>(y),
              hex(0xe8e8ff) * (0.2f + 0.6f * r.uniform() * r.uniform()));
    }
}

void sea(Canvas& c, std::uint32_t seed, float horizon, Rgb deep, Rgb near, Rgb glint, float sunX) {
    c.belowFn([=](float) { return horizon; },
              [=](float x, float y) {
                  float d = (y - horizon) / (c.h() - horizon);
                  Rgb col = mix(deep, near, std::pow(d, 0.7f));
                  // Noise cells grow from 20 by 2 at the horizon to 80 by 10 at the bottom, giving
                  // perspective.
                  float wave = fbm(x / (20 + 60 * d), (y - horizon) / (2 + 8 * d), seed, 4);
                  col = col * (0.88f + 0.24f * wave);
                  float path = std::exp(-std::pow((x - sunX) / (20 + 140 * d), 2));
                  float spark = smooth(0.55f, 0.75f, wave) * path;
                  return col + glint * (0.5f * spark + 0.15f * path);
              });
}

void dreamy(Canvas& c, std::uint32_t seed, Rgb tint) {
    // Kept before the blur so that 40% of the sharp picture can be mixed back in.
    Canvas sharp = c;
    c.blur(2);
    // Bloom: the bright parts bleed into their surroundings.
    Canvas bloom = c;
    bloom.grade([](Rgb p) {
        float l = luma(p);
        return p * smooth(0.55f, 0.95f, l);
    });
    bloom.blur(6);
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            Rgb p = mix(c.at(x, y), sharp.at(x, y), 0.4f) + bloom.at(x, y) * 0.3f;
            p = saturate(p, 0.7f);
            p = mix(p, tint, 0.12f);
            p = p * 0.88f + Rgb{0.06f, 0.06f, 0.07f};  // lifted blacks, like an old photograph
            c.at(x, y) = p;
        }
    // Light leaks and grain.
    c.glow(0, 0, 260, hex(0xffd8b0) * 0.2f, 1.5f);
    c.glow(static_cast<float>(c.w()), static_cast<float>(c.h()), 220, hex(0xd8c0ff) * 0.15f, 1.5f);
    // Added after the blurs, which would smooth it away.
    grain(c, seed, 0.03f);
    c.vignette(0.4f, tint * 0.8f);
}

}  // namespace assetgen
