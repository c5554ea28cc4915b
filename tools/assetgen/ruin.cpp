// SPDX-License-Identifier: MIT
// Place 11, the ruin at the end of the sand road: a temple terrace seen from the dunes below,
// broken columns on it and, between them, the long stone altar where the book is laid. The
// altar is the object icon OBJ1 and is painted into the picture as well, where the icon stands
// (the place table puts it at the top of the window), so it stays when the icon goes.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"
#include "sprite.h"

namespace assetgen {
namespace {

const int W = 600, H = 360;
const int kAltarLeft = 107, kAltarTop = 0;  // where the place table puts OBJ1
const float kTerraceTop = 84;               // the terrace's edge, on which the altar stands

struct Light {
    Rgb stone, stoneShade, sandLit, sandDark;
};

Light lightOf(bool dusk) {
    if (dusk) return {hex(0xe0b496), hex(0x8a6070), hex(0xf4b282), hex(0x6a4058)};
    return {hex(0xd8c4a4), hex(0x8a7a6a), hex(0xecc48e), hex(0xa07458)};
}

}  // namespace

std::vector<std::uint8_t> drawAltar(int w, int h, bool dusk) {
    // A long weathered slab on two square legs, a band of worn carving along its face and sand
    // heaped at the legs' feet. Its top is bare: the book is not yet on it.
    const int k = 2;
    const Light L = lightOf(dusk);
    Sprite s(w, h, k, L.stoneShade * 0.6f);
    const float SW = static_cast<float>(w * k), SH = static_cast<float>(h * k);
    const float slabTop = SH * 0.34f, slabFace = SH * 0.43f, slabBottom = SH * 0.7f, foot = SH - 2;
    auto stone = [&](float shadeK) {
        return [&, shadeK](float x, float y) {
            return L.stone * (shadeK * (0.9f + 0.18f * fbm(x / 30, y / 20, 73, 5)));
        };
    };
    // Legs, each with a lit face and a side in shade.
    for (float lx : {SW * 0.14f, SW * 0.8f}) {
        const float lw = SW * 0.07f;
        s.paintFn(
            lx, slabBottom - 2, lx + lw, foot,
            [&, lx](float x, float y) { return (x > lx && x < lx + lw && y < foot) ? 1.0f : 0.0f; },
            stone(0.92f));
        s.paintFn(
            lx + lw, slabBottom - 2, lx + lw * 1.35f, foot,
            [&, lx](float x, float y) {
                return (x >= lx + lw && x < lx + lw * 1.35f && y < foot) ? 1.0f : 0.0f;
            },
            stone(0.62f));
    }
    // The slab: its top face catches the light, its front face a little less, a worn edge.
    s.paintFn(
        0, slabTop, SW, slabBottom,
        [&](float x, float y) {
            float edge = SW * 0.03f + 5 * vnoise(y / 10, 1, 72);
            return (x > edge && x < SW - edge && y > slabTop && y < slabBottom) ? 1.0f : 0.0f;
        },
        [&](float x, float y) {
            float crack = smooth(0.84f, 0.9f, ridged(x / 60, y / 30, 74, 3));
            return stone(y < slabFace ? 1.12f : 0.97f)(x, y) * (1 - 0.15f * crack);
        });
    // The carved band: shallow relief, only a little darker than the stone.
    for (float x = SW * 0.07f; x < SW * 0.92f; x += 26)
        s.paint(
            x, slabFace + 10, x + 15, slabBottom - 10,
            [&, x](float px, float py) {
                return (px > x && px < x + 15 && py > slabFace + 10 && py < slabBottom - 10) ? 1.0f
                                                                                             : 0.0f;
            },
            L.stone * 0.88f);
    // Sand heaped at the legs' feet.
    for (float cxs : {SW * 0.165f, SW * 0.825f})
        s.paintFn(
            cxs - SW * 0.1f, foot - 26, cxs + SW * 0.1f, foot,
            [&, cxs](float x, float y) {
                float d = (x - cxs) / (SW * 0.1f);
                return (std::fabs(d) < 1 && y > foot - 22 * (1 - d * d) && y < foot) ? 1.0f : 0.0f;
            },
            [&](float x, float y) {
                return L.sandLit * (0.92f + 0.12f * fbm(x / 20, y / 6, 76, 3));
            });
    return s.flatten({1, 1, 1});
}

Canvas drawRuin(bool dusk) {
    Canvas c(W, H);
    const Light L = lightOf(dusk);
    if (dusk) {
        sky(c,
            {{0, hex(0xb890a8)}, {0.35f, hex(0xe8b4a0)}, {0.8f, hex(0xf8b478)}, {1, hex(0xffcc84)}},
            230);
        clouds(c, 111, 10, 120, hex(0xffd0b0), hex(0xc08c98), 0.4f, 5);
        sun(c, 586, 214, 13, hex(0xfff0c0), hex(0xff8048), 240);
    } else {
        sky(c, {{0, hex(0x5a8cc0)}, {0.6f, hex(0x9cc4e0)}, {1, hex(0xf0dcb8)}}, 230);
        clouds(c, 111, 10, 120, hex(0xffffff), hex(0xb8c8d8), 0.45f, 5);
    }
    // Far dunes at the horizon, hazy.
    dunes(c, 112, 222, 18, 200, mix(L.sandLit, hex(0xffffff), 0.25f),
          mix(L.sandDark, L.sandLit, 0.45f), 1, 0.3f);
    // A column further back, rising over the altar, lighter in the haze.
    wall(c, 286, 0, 312, kTerraceTop, mix(L.stone, hex(0xfff4e8), 0.2f), 117, 0.08f, 0.5f);
    // The terrace: a long platform of big worn blocks, its ends broken away.
    auto terraceTop = [](float x) {
        if (x < 80) return kTerraceTop + 40 * smooth(80, 40, x) + 14 * smooth(80, 60, x);
        if (x > 545) return kTerraceTop + 30 * smooth(545, 580, x) + 20 * smooth(565, 595, x);
        return kTerraceTop;
    };
    c.paintFn(
        30, static_cast<int>(kTerraceTop) - 2, 600, 230,
        [&](float x, float y) { return (x > 34 && x < 598 && y >= terraceTop(x)) ? 1.0f : 0.0f; },
        [&](float x, float y) {
            float n = fbm(x / 34, y / 26, 113, 5);
            int row = static_cast<int>((y - kTerraceTop) / 24);
            float jx = std::fmod(x + (row % 2) * 31, 62.0f), jy = std::fmod(y - kTerraceTop, 24.0f);
            float joint = (jx < 1.5f || jy < 1.5f) ? 0.8f : 1.0f;
            float worn = 1 - 0.08f * smooth(0.6f, 0.75f, fbm(x / 24, y / 24, 118, 4));
            return L.stone * (0.86f * joint * worn * (0.9f + 0.2f * n));
        });
    c.rect(80, kTerraceTop - 3, 545, kTerraceTop + 3, L.stone * 1.08f);
    // Columns at the altar's ends, broken at different heights.
    for (auto [x, h] : std::vector<std::pair<float, float>>{{88, 74}, {532, 58}}) {
        float top = kTerraceTop - h;
        wall(c, x - 14, top, x + 14, kTerraceTop + 1, L.stone, static_cast<std::uint32_t>(x), 0.1f,
             0.6f);
        for (float y = top + 16; y < kTerraceTop; y += 22)
            c.rect(x - 14, y, x + 14, y + 1.5f, L.stone * 0.8f);
        c.rect(x - 18, top - 4, x + 18, top + 3, L.stone * 1.05f);
    }
    // A broken stair up the middle of the terrace's face.
    for (int i = 0; i < 6; ++i) {
        float y = kTerraceTop + 12 + i * 18.0f, half = 40 + i * 9.0f;
        c.rect(300 - half, y, 300 + half, y + 18, L.stone * (1.04f - 0.02f * i));
        c.rect(300 - half, y + 16, 300 + half, y + 18, L.stoneShade, 0.55f);
    }
    // The altar itself, as the icon draws it.
    {
        const int aw = 418, ah = 87;
        std::vector<std::uint8_t> altar = drawAltar(aw, ah, dusk);
        for (int y = 0; y < ah; ++y)
            for (int x = 0; x < aw; ++x) {
                std::size_t i = (static_cast<std::size_t>(y) * aw + x) * 3;
                if (altar[i] == 255 && altar[i + 1] == 255 && altar[i + 2] == 255) continue;
                c.at(kAltarLeft + x, kAltarTop + y) = {altar[i] / 255.0f, altar[i + 1] / 255.0f,
                                                       altar[i + 2] / 255.0f};
            }
    }
    // The dunes have climbed the terrace's face; the near ones run down to the viewer.
    dunes(c, 114, 228, 60, 240, L.sandLit, L.sandDark, 1, 0.6f);
    dunes(c, 115, 330, 50, 360, L.sandLit * 1.03f, L.sandDark, 1);
    grain(c, 116, 0.015f);
    c.vignette(0.25f, dusk ? hex(0x4a2a3a) : hex(0x2a2a30));
    return c;
}

}  // namespace assetgen
