// SPDX-License-Identifier: MIT
// The five backgrounds that scripts set: the moonlit path over the water (901), the writer's
// room behind the library (902), the first rain on the spring (903), an old page of the book
// (904) and the morning over Velmora (905).
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {
namespace {

const int W = 600, H = 360;

// 901: the pool at night after the mother has gone: the moon low ahead, its light laid on the
// still water as a path that runs on to the horizon.
Canvas moonlitPath() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x03051a)}, {0.7f, hex(0x121c44)}, {1, hex(0x2e3e70)}}, 196);
    milkyWay(c, 9011, 40, 0, 560, 190, 60);
    stars(c, 9012, 600, 190);
    moon(c, 300, 150, 16, hex(0xf6f2e4), hex(0x9ab0e8));
    c.below([](float x) { return 194 - 10 * ridged(x / 120, 3, 9013, 3); }, hex(0x0a0e22));
    // Still water: the sky darkened, and the moon's path, widening toward the viewer.
    c.belowFn([](float) { return 198.0f; },
              [](float x, float y) {
                  float d = (y - 198) / 162;
                  Rgb water = mix(hex(0x141c3c), hex(0x0a1026), d);
                  float half = 6 + 150 * d * d + 20 * d;
                  float ripple =
                      0.65f + 0.35f * std::sin(y * 0.9f + 6 * fbm(x / 30, y / 4, 9014, 3));
                  float path = std::exp(-std::pow((x - 300) / half, 2)) * ripple;
                  return water + hex(0xd8e0ff) * (0.75f * path * (1 - 0.35f * d));
              });
    // The near bank, dark, the path running on from it.
    c.belowFn(
        [](float x) {
            return 332 + 6 * std::sin(x * 0.02f) + 10 * std::pow(std::fabs(x - 300) / 300, 2);
        },
        [](float x, float y) {
            return mix(hex(0x141a30), hex(0x222a48), fbm(x / 20, y / 6, 9015, 3));
        });
    c.vignette(0.35f, hex(0x000000));
    return c;
}

// 902: the writer's room behind the library: candles on the writing desk, the empty stand where
// the book lay, and the door at the back open on a stair that climbs into light.
Canvas writersRoom() {
    Canvas c(W, H);
    wall(c, 0, 0, 600, 250, hex(0x4a3020), 9021, 0.15f);
    c.belowFn([](float) { return 250.0f; },
              [](float x, float y) {
                  return mix(hex(0x2a180e), hex(0x4a2c18), fbm(x / 60, y / 4, 9022, 3));
              });
    // The door at the back, open: a stair of pale light beyond it.
    c.rect(430, 60, 530, 250, hex(0x2a1a10));
    c.paintFn(
        436, 66, 524, 250,
        [](float x, float y) { return (x > 440 && x < 520 && y > 70 && y < 250) ? 1.0f : 0.0f; },
        [](float, float y) { return mix(hex(0xfff4d8), hex(0xe0b878), (y - 70) / 180); });
    for (int i = 0; i < 8; ++i) {
        float y = 244 - i * 20.0f;
        c.rect(440, y, 520, y + 3, hex(0xb88a58), 0.7f);
    }
    c.polygon({{440, 70}, {466, 80}, {466, 246}, {440, 250}}, hex(0x5a3a24));
    c.glow(480, 160, 140, hex(0xfff0c0) * 0.22f, 1.6f);
    // The writing desk with its candles; the book stand empty beside them.
    c.rect(130, 230, 400, 246, hex(0x5a3420));
    c.rect(140, 246, 152, 300, hex(0x3a2214));
    c.rect(378, 246, 390, 300, hex(0x3a2214));
    const float xs[] = {200, 236, 330, 366};
    const float hs[] = {40, 62, 30, 50};
    for (int i = 0; i < 4; ++i) {
        float x = xs[i], top = 232 - hs[i];
        c.rect(x - 6, top, x + 6, 232, hex(0xe8dcc0));
        c.rect(x - 6, top, x - 3, 232, hex(0xfff4e0), 0.6f);
        c.line(x, top, x, top - 4, 1, hex(0x2a1a10));
        c.ellipse(x, top - 10, 3.5f, 8, hex(0xffd070));
        c.ellipse(x, top - 8, 1.8f, 4, hex(0xfffbe8));
        c.glow(x, top - 10, 170, hex(0xff9a40) * 0.2f, 2.0f);
    }
    // The stand: a slanted board on a post, bare.
    c.polygon({{262, 196}, {306, 190}, {310, 204}, {258, 210}}, hex(0x7a4a28));
    c.rect(280, 204, 288, 230, hex(0x5a3420));
    // Quill and ink.
    c.ellipse(170, 226, 7, 5, hex(0x1a1410));
    c.line(172, 224, 186, 196, 1.5f, hex(0xf0e8d8));
    c.ellipse(265, 246, 140, 8, hex(0x1a0e08), 0.4f);
    grain(c, 9023, 0.02f);
    c.vignette(0.5f, hex(0x050200));
    return c;
}

// 903: the first rain on the spring in years: a pale silver morning, rings on the pool, palms
// at the edges.
Canvas firstRain() {
    Canvas c(W, H);
    sky(c, {{0, hex(0xaab8c8)}, {0.6f, hex(0xd8dee2)}, {1, hex(0xeeeee6)}}, 190);
    clouds(c, 9031, 0, 160, hex(0xf4f4f0), hex(0x9aa8b8), 0.55f, 4);
    dunes(c, 9032, 196, 14, 220, hex(0xd8c8b0), hex(0xa8a0a0), -1, 0.2f);
    for (int i = 0; i < 3; ++i)
        palm(c, 9033 + i, 30 + i * 44.0f, 204, 90 + i * 14.0f, hex(0x5a5048), hex(0x4a6a50));
    for (int i = 0; i < 3; ++i)
        palm(c, 9036 + i, 480 + i * 46.0f, 204, 100 - i * 10.0f, hex(0x5a5048), hex(0x4a6a50));
    c.below([](float) { return 204.0f; }, hex(0x8a9aa4));
    reflect(c, 206, 330, hex(0x8a9cac), 0.3f, 9039);
    Rng r(9040);
    // Rings where the drops strike the water, flattened by perspective.
    for (int i = 0; i < 110; ++i) {
        float y = 212 + 120 * std::pow(r.uniform(), 0.8f), x = r.range(0, 600);
        float rad = (2 + (y - 206) * 0.1f) * r.range(0.6f, 1.4f);
        c.paint(
            static_cast<int>(x - rad - 2), static_cast<int>(y - rad), static_cast<int>(x + rad + 2),
            static_cast<int>(y + rad), hex(0xf4f8fa),
            [=](float px, float py) {
                float dx = (px - x) / rad, dy = (py - y) / (rad * 0.35f);
                float d = dx * dx + dy * dy;
                return d <= 1.0f && d >= 0.6f ? 1.0f : 0.0f;
            },
            0.55f);
    }
    c.belowFn([](float x) { return 326 + 8 * std::sin(x * 0.015f); },
              [](float x, float y) {
                  return mix(hex(0xb89a78), hex(0x9a8068), fbm(x / 20, y / 8, 9041, 3));
              });
    // Thin streaks of rain, paler than the sky.
    for (int i = 0; i < 600; ++i) {
        float x = r.range(-40, 640), y = r.range(-20, 360), len = r.range(8, 20);
        c.line(x, y, x - len * 0.15f, y + len, 0.7f, hex(0xffffff), r.range(0.15f, 0.35f));
    }
    c.vignette(0.25f, hex(0x6a7480));
    return c;
}

// 904: an old page of the book, faded writing below a wide blank top margin (where the
// narration stands).
Canvas oldPage() {
    Canvas c(W, H);
    c.shade([](float x, float y, Rgb) {
        float n = fbm(x / 60, y / 60, 9041, 6), fibre = fbm(x / 3, y / 40, 9042, 3);
        Rgb p = mix(hex(0xf0dcb4), hex(0xd4b480), n * 0.8f);
        float foxing = smooth(0.7f, 0.8f, fbm(x / 30, y / 30, 9043, 4)) * 0.1f;
        return p * (0.96f + 0.06f * fibre) * (1 - foxing);
    });
    // Lines of faded handwriting: strokes of varying length with word gaps.
    Rng r(9044);
    for (float y = 136; y < 330; y += 24) {
        float x = 60;
        while (x < 540) {
            float wl = r.range(18, 60);
            for (float u = 0; u < wl; u += 3) {
                float h = r.range(3, 9) * (r.uniform() < 0.15f ? 1.6f : 1);
                c.line(x + u, y, x + u + r.range(-1.5f, 2.5f), y - h, 1.2f, hex(0x4a3020), 0.5f);
            }
            x += wl + r.range(8, 14);
        }
    }
    // Centre fold of the book and darkened edges.
    c.shade([](float x, float, Rgb p) {
        float d = std::fabs(x - 300) / 16;
        return p * (0.82f + 0.18f * smooth(0.0f, 1.0f, d));
    });
    c.vignette(0.5f, hex(0x5a3a18));
    return c;
}

// 905: the morning over Velmora: the sun up behind the town, roofs and the dome in warm light,
// palms and the pool green again.
Canvas morningOverTown() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x8ab4dc)}, {0.55f, hex(0xd8e4ea)}, {0.85f, hex(0xfcecd0)}, {1, hex(0xffe6b8)}},
        230);
    clouds(c, 9051, 30, 140, hex(0xffffff), hex(0xd8c8c8), 0.4f, 6);
    sun(c, 150, 168, 16, hex(0xfffcf0), hex(0xffd890), 260);
    // Far dunes, then the town on its rise.
    dunes(c, 9052, 230, 16, 220, hex(0xf0d0a8), hex(0xc8a090), -1, 0.3f);
    Rng r(9053);
    for (int i = 0; i < 9; ++i)
        palm(c, 9054 + i, 60 + i * 62.0f + r.range(-10, 10), 238, r.range(44, 70), hex(0x6a5040),
             hex(0x4a8448));
    for (float x = 110; x < 500; x += r.range(14, 26)) {
        float h = r.range(22, 48), w = r.range(16, 30);
        wall(c, x, 238 - h, x + w, 250, hex(0xe4b886), static_cast<std::uint32_t>(x), 0.08f, 0.4f);
        if (r.uniform() < 0.6f)
            c.rect(x + w * 0.3f, 238 - h * 0.6f, x + w * 0.3f + 5, 238 - h * 0.6f + 7,
                   hex(0x6a4a38));
    }
    c.ellipse(300, 186, 24, 22, hex(0xf2d4ac));
    c.rect(276, 186, 324, 226, hex(0xf2d4ac));
    c.rect(298, 150, 302, 166, hex(0xf2d4ac));
    c.below([](float) { return 250.0f; }, hex(0xd8b088));
    c.ellipse(300, 262, 120, 9, hex(0x5a9ab8));
    c.ellipse(300, 260, 90, 4, hex(0xc8e4f0), 0.5f);
    dunes(c, 9063, 330, 50, 360, hex(0xf6cc98), hex(0xb08060), -1, 0.6f);
    grain(c, 9064, 0.015f);
    c.vignette(0.25f, hex(0x5a4a40));
    return c;
}

}  // namespace

Canvas drawScriptBackground(int n) {
    switch (n) {
        case 901:
            return moonlitPath();
        case 902:
            return writersRoom();
        case 903:
            return firstRain();
        case 904:
            return oldPage();
        default:
            return morningOverTown();
    }
}

}  // namespace assetgen
