// SPDX-License-Identifier: MIT
// The person icons: each one a character of the table in its own look, standing (the traveller
// resting at the desert's edge with his pack put down), with an edge that parts it from its ground.
#include <cmath>

#include "characters.h"
#include "pictures.h"
#include "sprite.h"

namespace assetgen {
namespace {

const Rgb kKey{1, 1, 1};  // white: the see-through colour of every person icon
const Rgb kWood = hex(0x5a3a22);

// Draws the person filling the sprite, lit from the upper left.
void figure(Sprite& s, const Character& c, const Icon& ic) {
    const float W = static_cast<float>(s.w()), H = static_cast<float>(s.h()), k = s.scale();
    // A traveller resting stands to the left of the pack he has put down.
    const float cx = ic.packDown ? W * 0.36f : W / 2, unit = H / 7.4f;  // about seven heads tall
    const float headR = std::min(unit * 0.46f, W * 0.28f);
    const float headY = headR + H * 0.01f;
    const float shoulderY = headY + headR * 1.5f;
    const float hemY = H * 0.93f;
    const float shoulderW = std::min(W * 0.32f, unit * 0.75f);
    const float hemW = W * ic.bodyWidth / 2;
    const float waist = shoulderY + (hemY - shoulderY) * 0.32f;
    auto lit = [&](Rgb col) {
        return [&, col](float x, float y) {
            float l = 1.12f - 0.45f * clamp01((x - (cx - hemW)) / (2 * hemW + 1)) - 0.1f * y / H;
            return col * l;
        };
    };
    auto robeHalfWidth = [&](float y) {
        float t = clamp01((y - shoulderY) / (hemY - shoulderY));
        return shoulderW + (hemW - shoulderW) * t;
    };

    // What is carried on the back goes behind the body.
    if (c.prop == Prop::Pack) {
        float px = ic.packDown ? W * 0.8f : cx - hemW * 0.6f;
        float py = ic.packDown ? H - unit * 0.75f : shoulderY + unit * 0.9f;
        float rx = ic.packDown ? W * 0.18f : hemW * 0.4f, ry = unit * (ic.packDown ? 0.72f : 1.1f);
        s.ellipse(px, py, rx, ry, hex(0x8a6a44));
        s.line(px - rx * 0.8f, py - ry * 0.3f, px + rx * 0.8f, py - ry * 0.2f, k * 0.8f,
               hex(0x4a3020));
    }
    if (c.prop == Prop::Ladder) {
        // Two rails over the right shoulder, rungs between them.
        float x0 = cx - hemW * 0.2f, y0 = H - 2 * k, x1 = W - k, y1 = k;
        float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
        float nx = -dy / len * W * 0.12f, ny = dx / len * W * 0.12f;
        s.line(x0 - nx, y0 - ny, x1 - nx, y1 - ny, k * 0.9f, kWood);
        s.line(x0 + nx, y0 + ny, x1 + nx, y1 + ny, k * 0.9f, kWood);
        for (float t = 0.1f; t < 1; t += 0.14f)
            s.line(x0 - nx + dx * t, y0 - ny + dy * t, x0 + nx + dx * t, y0 + ny + dy * t, k * 0.7f,
                   hex(0x7a5430));
    }
    // A cloak behind the head for hoods and veils.
    if (c.head == Head::Hood || c.head == Head::Veil) {
        Rgb cloak = c.head == Head::Veil ? c.robe * 1.15f : c.robe * 0.85f;
        s.paintFn(
            cx - hemW, headY - headR * 1.3f, cx + hemW, hemY,
            [&](float x, float y) {
                float t = clamp01((y - headY) / (hemY - headY));
                float w = headR * 1.25f + (hemW - headR * 1.25f) * std::sqrt(t);
                return (std::fabs(x - cx) <= w && y >= headY - headR * 1.25f) ? 1.0f : 0.0f;
            },
            lit(cloak));
    }
    // Legs below the hem.
    for (int side = -1; side <= 1; side += 2) {
        float a = cx + side * shoulderW * 0.12f, b = cx + side * shoulderW * 0.6f;
        s.paint(
            std::min(a, b), hemY - 2, std::max(a, b), H - 1,
            [&, a, b](float x, float y) {
                return (x > std::min(a, b) && x < std::max(a, b) && y < H - 1.5f * k) ? 1.0f : 0.0f;
            },
            c.robe * (side < 0 ? 0.4f : 0.32f));
    }
    // Robe from the shoulders widening to the hem.
    s.paintFn(
        cx - hemW, shoulderY - headR * 0.4f, cx + hemW, hemY,
        [&](float x, float y) {
            float round = y < shoulderY ? (shoulderY - y) / (headR * 0.4f) : 0;
            return (std::fabs(x - cx) <= robeHalfWidth(y) * (1 - 0.3f * round) &&
                    y >= shoulderY - headR * 0.4f)
                       ? 1.0f
                       : 0.0f;
        },
        lit(c.robe));
    // Sash (or hem, for the veiled) and a fold line.
    float bandY = c.head == Head::Veil ? hemY - unit * 0.3f : waist;
    s.paint(
        cx - hemW, bandY, cx + hemW, bandY + unit * 0.22f,
        [&](float x, float y) {
            return (std::fabs(x - cx) <= robeHalfWidth(y) && y >= bandY && y < bandY + unit * 0.22f)
                       ? 1.0f
                       : 0.0f;
        },
        c.trim);
    s.tint([&](float x, float y, Rgb p) {
        if (y < waist + unit * 0.3f || y > hemY) return p;
        return std::fabs(x - cx - (y - waist) * 0.05f) < k * 0.5f ? p * 0.8f : p;
    });
    // Arms along the body.
    s.line(cx - shoulderW * 0.95f, shoulderY + 2, cx - shoulderW * 1.05f - hemW * 0.1f,
           waist + unit * 0.6f, shoulderW * 0.35f, c.robe * 0.95f);
    s.line(cx + shoulderW * 0.95f, shoulderY + 2, cx + shoulderW * 1.05f + hemW * 0.1f,
           waist + unit * 0.6f, shoulderW * 0.35f, c.robe * 0.7f);
    // A scarf around the neck for the traveller, as in the portrait.
    if (c.head == Head::Hood)
        s.ellipse(cx, shoulderY - headR * 0.1f, shoulderW * 0.9f, headR * 0.45f, c.trim);
    // Head.
    s.ellipse(cx, headY, headR * 0.85f, headR, c.skin);
    s.tint([&](float x, float y, Rgb p) {
        if (std::fabs(x - cx) > headR || std::fabs(y - headY) > headR) return p;
        return x > cx + headR * 0.25f ? p * 0.85f : p;
    });
    auto cap = [&](Rgb col, float low) {
        s.paint(
            cx - headR * 1.05f, headY - headR * 1.15f, cx + headR * 1.05f, headY,
            [&](float x, float y) {
                float dx = (x - cx) / (headR * 0.95f), dy = (y - headY) / (headR * 1.08f);
                return (dx * dx + dy * dy <= 1 && y < headY - headR * low) ? 1.0f : 0.0f;
            },
            col);
    };
    switch (c.head) {
        case Head::Hair:
            cap(c.hair, 0.25f);
            break;
        case Head::Bald:
            // White hair at the back and sides, a beard below the chin.
            s.paint(
                cx - headR, headY - headR * 0.4f, cx + headR, headY + headR * 0.5f,
                [&](float x, float y) {
                    float d = std::fabs(x - cx) / (headR * 0.9f);
                    return (d > 0.55f && d < 1.0f && y > headY - headR * 0.4f &&
                            y < headY + headR * 0.3f)
                               ? 1.0f
                               : 0.0f;
                },
                c.hair);
            s.polygon({{cx - headR * 0.6f, headY + headR * 0.35f},
                       {cx + headR * 0.6f, headY + headR * 0.35f},
                       {cx, headY + headR * 1.9f}},
                      c.hair);
            break;
        case Head::Hood:
        case Head::Veil:
        case Head::Scarf: {
            Rgb cloth = c.head == Head::Hood   ? c.robe * 0.72f
                        : c.head == Head::Veil ? c.robe * 1.15f
                                               : c.trim;
            s.paint(
                cx - headR * 1.3f, headY - headR * 1.3f, cx + headR * 1.3f, headY + headR,
                [&](float x, float y) {
                    float dx = (x - cx) / (headR * 1.2f), dy = (y - headY) / (headR * 1.25f);
                    float ix = (x - cx) / (headR * 0.72f),
                          iy = (y - headY - headR * 0.25f) / (headR * 0.85f);
                    return (dx * dx + dy * dy <= 1 && ix * ix + iy * iy > 1) ? 1.0f : 0.0f;
                },
                cloth);
            if (c.head == Head::Veil) cap(c.hair, 0.55f);  // dark hair under the veil's edge
            break;
        }
        case Head::Wrap:
            cap(c.hair, 0.1f);
            if (c.prop == Prop::Spear)  // the guardian's veil over the lower face
                s.paint(
                    cx - headR, headY, cx + headR, headY + headR * 1.2f,
                    [&](float x, float y) {
                        return (std::fabs(x - cx) < headR * 0.85f && y > headY + headR * 0.15f &&
                                y < headY + headR * 1.1f)
                                   ? 1.0f
                                   : 0.0f;
                    },
                    c.hair * 1.2f);
            break;
    }
    if (c.prop == Prop::Spear)  // bronze plates on the shoulders
        for (int side = -1; side <= 1; side += 2)
            s.ellipse(cx + side * shoulderW * 0.9f, shoulderY + headR * 0.2f, shoulderW * 0.45f,
                      headR * 0.4f, c.trim);

    // What is held in front.
    const float thin = std::max(k * 0.9f, W * 0.04f);
    switch (c.prop) {
        case Prop::Pack:
        case Prop::Staff:
            s.line(cx + hemW * 0.95f, headY - headR * 0.5f, cx + hemW * 0.95f, H - 1.5f * k, thin,
                   kWood);
            break;
        case Prop::Spear:
            s.line(cx + hemW * 0.9f, k * 1.5f, cx + hemW * 0.9f, H - 1.5f * k, thin, hex(0x4a3020));
            s.polygon({{cx + hemW * 0.9f - W * 0.05f - 1, k * 6},
                       {cx + hemW * 0.9f + W * 0.05f + 1, k * 6},
                       {cx + hemW * 0.9f, 0.2f}},
                      hex(0xd8d4cc));
            break;
        case Prop::Book:
            s.polygon({{cx - shoulderW * 1.3f, waist},
                       {cx, waist + unit * 0.2f},
                       {cx + shoulderW * 1.3f, waist},
                       {cx + shoulderW * 1.3f, waist + unit * 0.45f},
                       {cx, waist + unit * 0.65f},
                       {cx - shoulderW * 1.3f, waist + unit * 0.45f}},
                      hex(0xf4e8cc));
            break;
        case Prop::Cane:
            s.line(cx + hemW * 0.85f, waist + unit * 0.4f, cx + hemW * 1.0f, H - 1.5f * k, thin,
                   kWood);
            break;
        case Prop::Cloth:
            // A folded bolt of the blue cloth the bookmark was made of.
            s.paint(
                cx - shoulderW * 1.2f, waist + unit * 0.1f, cx + shoulderW * 1.2f,
                waist + unit * 0.7f,
                [&](float x, float y) {
                    return (std::fabs(x - cx) < shoulderW * 1.15f && y > waist + unit * 0.15f &&
                            y < waist + unit * 0.65f)
                               ? 1.0f
                               : 0.0f;
                },
                hex(0x4a70c0));
            break;
        case Prop::Ladder:
        case Prop::None:
            break;
    }
}

// A one-pixel edge on the final pixels, so that a small figure parts from its ground: a dark
// line on light ground (darkest on the side away from the light), or a rim of warm lamp light
// or cool moonlight all round on dark ground.
void edge(std::vector<std::uint8_t>& px, int w, int h, Edge e) {
    auto isKey = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return true;
        std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
        return px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
    };
    std::vector<std::uint8_t> out = px;
    const Rgb rim = e == Edge::MoonRim ? hex(0xb8d0ff) : hex(0xffc070);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (isKey(x, y) || (x == 0 && y == h - 1)) continue;
            bool upperLeft = isKey(x - 1, y) || isKey(x, y - 1);
            bool lowerRight = isKey(x + 1, y) || isKey(x, y + 1);
            if (!upperLeft && !lowerRight) continue;
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            Rgb p{px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f};
            if (e == Edge::Outline)
                p = p * (lowerRight ? 0.35f : 0.6f);
            else
                p = mix(p, rim, upperLeft ? 0.55f : 0.4f);
            for (int ch = 0; ch < 3; ++ch) {
                float v = ch == 0 ? p.r : ch == 1 ? p.g : p.b;
                // Never the key itself: the figure stays opaque.
                out[i + ch] =
                    static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 255 + 0.5f), 0, 254));
            }
        }
    px = std::move(out);
}

}  // namespace

std::vector<std::uint8_t> drawPerson(int n, int w, int h) {
    const Icon& ic = icon(n);
    Sprite s(w, h, 4, hex(0x1c1410));
    figure(s, character(ic.who), ic);
    std::vector<std::uint8_t> px = s.flatten(kKey);
    edge(px, w, h, ic.edge);
    return px;
}

}  // namespace assetgen
