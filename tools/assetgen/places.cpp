// SPDX-License-Identifier: MIT
// The fourteen places of the journey: desert edge, the oasis town and its rooms, memory, the book,
// the ruin, the quiet night and the luminous end.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {
namespace {

const int W = 600, H = 360;

// 1: the edge of the desert at dawn, where the long walk ends; a path leads up toward the town.
Canvas desertEdge() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x2c3558)}, {0.45f, hex(0x8a6f8e)}, {0.8f, hex(0xf0a77a)}, {1, hex(0xffd9a0)}},
        190);
    clouds(c, 11, 40, 150, hex(0xffc9a6), hex(0x7d5f7e), 0.75f, 4);
    sun(c, 160, 188, 14, hex(0xfff4d8), hex(0xffb070), 260);
    // Far town on the horizon: a row of small flat roofs and a dome, bluish in the haze.
    Rng rng(12);
    for (float x = 330; x < 520; x += rng.range(8, 18)) {
        float h = rng.range(6, 16);
        c.rect(x, 190 - h, x + rng.range(6, 14), 192, hex(0x8a7384), 0.9f);
    }
    c.ellipse(448, 176, 10, 9, hex(0x8a7384), 0.9f);
    palm(c, 13, 535, 192, 34, hex(0x6d5a6a), hex(0x6a6776));
    palm(c, 14, 318, 193, 26, hex(0x6d5a6a), hex(0x6a6776));
    dunes(c, 15, 205, 22, 140, hex(0xe8b98a), hex(0x9a7183), -1, 0.5f);
    haze(c, 196, 14, hex(0xf3bd95), 0.45f);
    dunes(c, 16, 250, 40, 230, hex(0xf2c08e), hex(0x8e6470), -1);
    dunes(c, 17, 330, 70, 380, hex(0xf6c896), hex(0x7f5565), -1);
    // Footprints leading in from the lower right toward the town.
    for (int i = 0; i < 16; ++i) {
        float t = i / 16.0f;
        float x = 560 - t * 200 + (i % 2 ? 6 : -6) * (1 - t), y = 350 - t * 120;
        c.ellipse(x, y, 3.5f * (1 - t * 0.6f), 1.6f * (1 - t * 0.6f), hex(0x8a5a5a), 0.55f);
    }
    grain(c, 18, 0.02f);
    c.vignette(0.35f, hex(0x2a1a26));
    return c;
}

// Stone steps running out into water, the top one narrowest, each with a lit edge; a person
// stands on the top step at (cx, top).
void landing(Canvas& c, float cx, float top, int steps, float stepH, float halfWidth, Rgb stone,
             Rgb edge, float darken) {
    for (int i = 0; i < steps; ++i) {
        float y = top + i * stepH, half = halfWidth + i * 6.0f;
        c.rect(cx - half, y, cx + half, y + stepH, stone * (1.0f - darken * i));
        c.rect(cx - half, y, cx + half, y + 2, edge);
    }
}

// Town silhouette pieces: flat-roofed mud houses with windows.
void house(Canvas& c, float x0, float x1, float top, float ground, Rgb base, std::uint32_t seed,
           float light) {
    wall(c, x0, top, x1, ground, base, seed, 0.1f, light);
    c.rect(x0 - 2, top - 3, x1 + 2, top + 1, base * 1.08f);
    Rng rng(seed);
    for (float x = x0 + 8; x + 8 < x1; x += rng.range(18, 28)) {
        float y = top + rng.range(10, 22);
        if (y + 14 > ground - 20) continue;
        c.rect(x, y, x + 7, y + 11, base * 0.35f);
    }
    for (float x = x0 + 5; x < x1 - 4; x += 14)
        c.rect(x, top + 2, x + 3, top + 5, base * 0.55f, 0.8f);
}

// 2: the town gate in the morning: a mud-brick wall with a tall arched gate, palms behind.
Canvas townGate() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x4f86c0)}, {0.7f, hex(0x9ec5e0)}, {1, hex(0xf1e3c6)}}, 200);
    clouds(c, 21, 20, 110, hex(0xffffff), hex(0xb8c8d8), 0.6f, 5);
    palm(c, 22, 90, 150, 90, hex(0x6b4a32), hex(0x3f6a3a));
    palm(c, 23, 520, 150, 110, hex(0x6b4a32), hex(0x3f6a3a));
    palm(c, 24, 470, 150, 70, hex(0x6b4a32), hex(0x4a7a40));
    Rgb brick = hex(0xc9955f);
    wall(c, 0, 120, 600, 290, brick, 25, 0.12f, -0.15f);
    bricks(c, 0, 120, 600, 290, 9, 22, brick * 0.7f, 0.35f);
    // Crenellations along the top of the wall.
    for (float x = 0; x < 600; x += 24) c.rect(x, 110, x + 14, 121, brick * 0.95f);
    // The gate tower.
    wall(c, 230, 60, 370, 290, brick * 1.05f, 26, 0.1f, -0.2f);
    for (float x = 230; x < 370; x += 20) c.rect(x, 50, x + 12, 61, brick * 1.02f);
    arch(c, 300, 292, 42, 150, hex(0x3a2418));
    // Through the gate: a sunlit street.
    c.paintFn(
        258, 142, 342, 292,
        [](float x, float y) {
            float springY = 292 - 150 + 42;
            if (std::fabs(x - 300) > 36 || y > 292) return 0.0f;
            if (y >= springY) return 1.0f;
            float dx = (x - 300) / 36, dy = (y - springY) / 36;
            return dx * dx + dy * dy <= 1 ? 1.0f : 0.0f;
        },
        [](float, float y) {
            return ramp({{0, hex(0xf5e4c0)}, {1, hex(0xd9a877)}}, (y - 150) / 140);
        });
    c.rect(262, 230, 338, 292, hex(0x9b6b45), 0.5f);
    c.glow(300, 250, 70, hex(0xffe0a0) * 0.3f, 2);
    // The ground: packed sand with a worn path.
    c.belowFn([](float x) { return 290 + 2 * std::sin(x * 0.03f); },
              [](float x, float y) {
                  float n = fbm(x / 30, y / 10, 27, 4);
                  float path = std::exp(-std::pow((x - 300) / (40 + (y - 290) * 1.4f), 2));
                  return mix(hex(0xd8ad78), hex(0xe9c796), path) * (0.9f + 0.2f * n);
              });
    // Shadow of the wall on the ground.
    c.rect(0, 290, 600, 300, hex(0x5a3a28), 0.25f);
    grain(c, 28, 0.02f);
    c.vignette(0.25f);
    return c;
}

// 3: the main street with market awnings, noon light and sharp shadows.
Canvas marketStreet() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x3f7fc2)}, {1, hex(0xb5d4ea)}}, 120);
    // Receding houses on both sides; the street vanishes toward the centre.
    Rgb a = hex(0xd8a878), b = hex(0xc48c5e);
    house(c, 0, 140, 40, 280, b, 31, 0.25f);
    house(c, 140, 220, 90, 270, a, 32, 0.25f);
    house(c, 220, 262, 120, 262, a * 0.95f, 33, 0.2f);
    house(c, 338, 380, 118, 262, b * 1.05f, 34, -0.2f);
    house(c, 380, 460, 80, 272, b, 35, -0.25f);
    house(c, 460, 600, 30, 285, a * 0.92f, 36, -0.25f);
    c.ellipse(300, 118, 26, 24, hex(0xe8d2b0));
    c.rect(262, 118, 338, 262, hex(0xe2c59c));
    c.rect(296, 70, 304, 96, hex(0xe8d2b0));
    // Awnings in faded colours with stripes.
    auto awning = [&](float x0, float x1, float y, float drop, Rgb col, Rgb stripe) {
        c.polygon({{x0, y}, {x1, y}, {x1 + 8, y + drop}, {x0 - 8, y + drop}}, col);
        for (float x = x0; x < x1; x += 14)
            c.polygon({{x, y},
                       {x + 7, y},
                       {x + 7 + 8 * (x + 7 - (x0 + x1) / 2) / (x1 - x0), y + drop},
                       {x + 8 * (x - (x0 + x1) / 2) / (x1 - x0), y + drop}},
                      stripe);
        for (float x = x0 - 6; x < x1 + 6; x += 10) c.ellipse(x + 5, y + drop, 5, 3, col * 0.9f);
    };
    awning(10, 130, 170, 28, hex(0xa8453a), hex(0xe7d2b0));
    awning(470, 590, 175, 28, hex(0x3a6a8a), hex(0xe7d2b0));
    awning(150, 212, 190, 18, hex(0xb9863a), hex(0xe7d2b0));
    awning(392, 452, 192, 18, hex(0x6a8a4a), hex(0xe7d2b0));
    // Market goods under the awnings: baskets, jars.
    Rng rng(37);
    for (int i = 0; i < 14; ++i) {
        float x = i < 7 ? rng.range(20, 125) : rng.range(478, 585);
        c.ellipse(x, 238 + rng.range(-4, 4), rng.range(6, 11), rng.range(5, 8),
                  mix(hex(0x9b5a2a), hex(0xd1a042), rng.uniform()));
    }
    // The street: warm stone, a strip of shade on the left.
    c.belowFn([](float) { return 262.0f; },
              [](float x, float y) {
                  float n = fbm(x / 20, y / 6, 38, 4);
                  Rgb col = mix(hex(0xd2a777), hex(0xe6c597), n);
                  float v = (y - 262) / 100;
                  float shade = smooth(0.0f, 1.0f, (260 - x - v * 180) / 30);
                  return mix(col, col * 0.6f, shade * 0.8f);
              });
    c.glow(300, 200, 160, hex(0xfff0d0) * 0.12f, 1.5f);
    grain(c, 39, 0.02f);
    c.vignette(0.3f);
    return c;
}

// 4: a courtyard with the old well under a tree, late afternoon.
Canvas wellCourt() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x5a86b2)}, {1, hex(0xf0d6a8)}}, 140);
    wall(c, 0, 70, 600, 250, hex(0xc79a6a), 41, 0.14f);
    bricks(c, 0, 70, 600, 250, 10, 26, hex(0x8a6040), 0.25f);
    arch(c, 110, 250, 30, 110, hex(0x3a2618));
    arch(c, 490, 250, 30, 110, hex(0x3a2618));
    // Tree shadow dappling the wall.
    c.shade([](float x, float y, Rgb p) {
        if (y > 250 || y < 70) return p;
        float n = fbm(x / 22, y / 22, 42, 4);
        return p * (1 - 0.28f * smooth(0.5f, 0.6f, n) * smooth(50, 200, 250 - std::fabs(x - 470)));
    });
    c.belowFn([](float) { return 250.0f; },
              [](float x, float y) {
                  int tx = static_cast<int>(x / 34 + (static_cast<int>(y / 17) % 2) * 0.5f),
                      ty = static_cast<int>(y / 17);
                  float t = hashf(tx, ty, 43);
                  Rgb s = mix(hex(0xb88c62), hex(0xd8b084), t);
                  float jx = std::fmod(x / 34 + (static_cast<int>(y / 17) % 2) * 0.5f, 1.0f),
                        jy = std::fmod(y / 17, 1.0f);
                  if (jx < 0.04f || jy < 0.07f) s = s * 0.75f;
                  return s;
              });
    // The tree, to the right of the well: trunk and a round crown of fBm leaves.
    c.line(470, 250, 462, 130, 14, hex(0x5a3e2a));
    c.line(464, 160, 500, 120, 7, hex(0x5a3e2a));
    c.paintFn(
        390, 0, 600, 180,
        [](float x, float y) {
            float dx = (x - 500) / 100, dy = (y - 85) / 80;
            float n = fbm(x / 14, y / 14, 44, 4);
            return (dx * dx + dy * dy) < 0.6f + 0.7f * n ? 1.0f : 0.0f;
        },
        [](float x, float y) {
            float n = fbm(x / 9, y / 9, 45, 3);
            return mix(hex(0x2f4a28), hex(0x86a656), smooth(0.3f, 0.8f, n) * (1 - y / 200));
        });
    // The well: a round stone rim, a wooden frame with a pulley and rope.
    float cx = 300, cy = 262;
    c.ellipse(cx, cy + 6, 70, 20, hex(0x3b2a20), 0.35f);
    wall(c, cx - 62, cy - 40, cx + 62, cy + 6, hex(0xa89a88), 46, 0.2f, -0.3f);
    c.ellipse(cx, cy + 6, 62, 12, hex(0x9a8c7a));
    c.ellipse(cx, cy - 40, 62, 14, hex(0xc8b8a0));
    c.ellipse(cx, cy - 40, 52, 10, hex(0x1a1410));
    c.line(cx - 52, cy - 40, cx - 52, cy - 120, 6, hex(0x6a4a30));
    c.line(cx + 52, cy - 40, cx + 52, cy - 120, 6, hex(0x6a4a30));
    c.line(cx - 58, cy - 118, cx + 58, cy - 118, 6, hex(0x7a5636));
    c.line(cx, cy - 115, cx, cy - 62, 1.5f, hex(0xc8b088));
    c.rect(cx - 8, cy - 66, cx + 8, cy - 52, hex(0x6a4a30));
    c.glow(200, 120, 260, hex(0xffd8a0) * 0.15f, 1.5f);
    grain(c, 47, 0.02f);
    c.vignette(0.3f);
    return c;
}

// 5: the oasis pool among palms, a still mirror at evening.
Canvas oasis() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x7a8ab4)}, {0.55f, hex(0xe0a8a0)}, {1, hex(0xf7c98e)}}, 200);
    clouds(c, 51, 90, 150, hex(0xffd8b8), hex(0xb88a98), 0.5f, 4);
    sun(c, 420, 196, 11, hex(0xfff2d0), hex(0xffa860), 200);
    dunes(c, 52, 200, 20, 200, hex(0xd9a17a), hex(0x8e6474), 1, 0.3f);
    // Palms in two depths.
    for (int i = 0; i < 5; ++i)
        palm(c, 53 + i, 30 + i * 32.0f + (i % 2) * 8, 206, 60 + (i % 3) * 20.0f, hex(0x4a3430),
             hex(0x2f4434));
    for (int i = 0; i < 4; ++i)
        palm(c, 60 + i, 470 + i * 38.0f, 208, 80 + (i % 2) * 30.0f, hex(0x4a3430), hex(0x2f4434));
    c.below([](float) { return 205.0f; }, hex(0x3b4a3e));
    reflect(c, 210, 300, hex(0x2a4a5a), 0.25f, 54);
    // Near bank of sand and reeds.
    c.belowFn([](float x) { return 290 + 10 * std::sin(x * 0.015f) + 6 * vnoise(x / 30, 1, 55); },
              [](float x, float y) {
                  return mix(hex(0xd8a878), hex(0xb07e58), fbm(x / 20, y / 8, 56, 3));
              });
    // A landing of flat stones runs out into the pool; the keeper of the spring stands at its end.
    landing(c, 276, 262, 4, 9, 34, hex(0xb8a48a), hex(0xe0ccb0), 0.05f);
    c.rect(276 - 52, 297, 276 + 52, 298, hex(0x4a3c34), 0.6f);
    c.ellipse(276, 263, 40, 3, hex(0x2a3a40), 0.25f);
    Rng rng(57);
    for (int i = 0; i < 70; ++i) {
        float x = rng.uniform() < 0.5f ? rng.range(0, 180) : rng.range(420, 600);
        float h = rng.range(14, 40);
        c.line(x, 296, x + rng.range(-6, 6), 296 - h, 1.5f, hex(0x4a5a34));
    }
    grain(c, 58, 0.02f);
    c.vignette(0.3f);
    return c;
}

// 6: inside a house: rugs, cushions, a window of light, hanging lamps.
Canvas houseRoom() {
    Canvas c(W, H);
    wall(c, 0, 0, 600, 250, hex(0xb98a62), 61, 0.12f, 0.2f);
    // Window on the right with strong light falling into the room.
    c.rect(420, 60, 520, 180, hex(0xfff1cf));
    c.rect(468, 60, 472, 180, hex(0x6a4a30));
    c.rect(420, 118, 520, 122, hex(0x6a4a30));
    c.shade([](float x, float y, Rgb p) {
        // Shaft of light slanting from the window down to the floor.
        float u = x + (y - 120) * 0.9f;
        float in = smooth(300, 330, u) * (1 - smooth(440, 470, u)) * smooth(120, 200, y);
        return p + hex(0xffe0a8) * (0.18f * in);
    });
    c.belowFn([](float) { return 250.0f; },
              [](float x, float y) {
                  return mix(hex(0x6a4530), hex(0x8a5e40), fbm(x / 60, y / 4, 62, 3));
              });
    // A patterned rug.
    c.polygon({{140, 270}, {460, 270}, {520, 350}, {80, 350}}, hex(0x8a2e2a));
    c.polygon({{160, 276}, {440, 276}, {490, 344}, {110, 344}}, hex(0xb9553a));
    c.polygon({{250, 290}, {350, 290}, {380, 330}, {220, 330}}, hex(0x2e4a6a));
    for (int i = 0; i < 9; ++i) c.ellipse(190 + i * 28.0f, 310, 5, 3, hex(0xe8c070));
    // Cushions and a low table.
    c.ellipse(470, 255, 40, 16, hex(0x4a6a8a));
    c.ellipse(520, 262, 34, 14, hex(0xa87a3a));
    c.rect(280, 236, 380, 246, hex(0x5a3a24));
    c.rect(288, 246, 296, 262, hex(0x4a2e1c));
    c.rect(364, 246, 372, 262, hex(0x4a2e1c));
    c.ellipse(320, 232, 10, 6, hex(0xd8b070));
    // Shelves with pottery on the left wall.
    c.rect(40, 110, 200, 116, hex(0x5a3a24));
    c.rect(40, 170, 200, 176, hex(0x5a3a24));
    Rng rng(63);
    for (int s = 0; s < 2; ++s)
        for (float x = 50; x < 190; x += rng.range(20, 32)) {
            float h = rng.range(18, 40);
            float y = 110 + s * 60.0f;
            c.ellipse(x + 8, y - h / 2, 9, h / 2, mix(hex(0x8a4a2a), hex(0x4a6a7a), rng.uniform()));
        }
    // Hanging lamps with warm glow.
    for (float x : {150.0f, 330.0f}) {
        c.line(x, 0, x, 16, 1, hex(0x3a2a1a));
        c.ellipse(x, 24, 10, 9, hex(0xd8a050));
        c.glow(x, 26, 110, hex(0xffb060) * 0.35f, 2);
    }
    // The loom at the back, blue cloth on its beam: the weaver goes back to it.
    c.rect(214, 140, 220, 250, hex(0x5a3a24));
    c.rect(268, 140, 274, 250, hex(0x5a3a24));
    c.rect(208, 136, 280, 143, hex(0x6a4428));
    c.rect(208, 196, 280, 202, hex(0x6a4428));
    for (float x = 222; x < 266; x += 3) c.line(x, 143, x, 196, 0.8f, hex(0xe8dcc0), 0.6f);
    c.rect(221, 172, 267, 196, hex(0x3a5aa8));
    for (float y = 174; y < 196; y += 4) c.rect(221, y, 267, y + 1, hex(0x5a7ac8), 0.6f);
    grain(c, 64, 0.02f);
    c.vignette(0.45f, hex(0x1a0e08));
    return c;
}

// 7: an evening alley with lanterns, stairs and distant people.
Canvas eveningAlley() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x1d2350)}, {0.7f, hex(0x6a4a78)}, {1, hex(0xe88a68)}}, 150);
    stars(c, 71, 40, 80, 0.6f);
    Rgb a = hex(0x6a4a50), b = hex(0x5a3e48);
    house(c, 0, 170, 30, 290, b, 72, 0.15f);
    house(c, 170, 250, 110, 262, a, 73, 0.15f);
    house(c, 350, 430, 100, 262, a, 74, -0.15f);
    house(c, 430, 600, 20, 295, b, 75, -0.15f);
    c.rect(250, 150, 350, 262, hex(0x7a5660));
    arch(c, 300, 262, 22, 70, hex(0x2a1a24));
    // Lit windows.
    for (auto [x, y] : std::vector<std::pair<float, float>>{
             {60, 120}, {110, 190}, {200, 150}, {380, 140}, {500, 110}, {540, 200}}) {
        c.rect(x, y, x + 10, y + 14, hex(0xffc870));
        c.glow(x + 5, y + 7, 30, hex(0xff9a40) * 0.25f, 2);
    }
    c.belowFn([](float) { return 262.0f; },
              [](float x, float y) {
                  float n = fbm(x / 14, y / 5, 76, 3);
                  return mix(hex(0x4a3840), hex(0x6a5058), n) * (0.8f + 0.3f * (y - 262) / 100);
              });
    // Lanterns strung across the alley.
    for (int i = 0; i < 9; ++i) {
        float t = i / 8.0f, x = 150 + t * 300, y = 100 + 30 * std::sin(t * 3.14159f);
        c.ellipse(x, y, 5, 7, hex(0xffb050));
        c.glow(x, y, 40, hex(0xff9040) * 0.4f, 2);
    }
    c.glow(300, 300, 200, hex(0xff9a50) * 0.12f, 1.5f);
    grain(c, 77, 0.02f);
    c.vignette(0.4f, hex(0x0e0814));
    return c;
}

// 8: the library: tall shelves of old books, a reading desk, dusty light from above.
Canvas library() {
    Canvas c(W, H);
    wall(c, 0, 0, 600, 360, hex(0x4a3226), 81, 0.15f);
    Rng rng(82);
    auto shelf = [&](float x0, float x1, float y0, float y1) {
        c.rect(x0 - 6, y0 - 6, x1 + 6, y1, hex(0x3a2418));
        for (float y = y0; y + 34 < y1; y += 40) {
            float x = x0;
            while (x < x1 - 4) {
                float bw = rng.range(5, 11), bh = rng.range(22, 34);
                Rgb col = mix(mix(hex(0x6a2a22), hex(0x2a4a3a), rng.uniform()), hex(0x8a6a3a),
                              rng.uniform() * 0.6f);
                c.rect(x, y + 34 - bh, x + bw - 1, y + 34, col * rng.range(0.7f, 1.1f));
                c.rect(x, y + 34 - bh + 4, x + bw - 1, y + 35 - bh + 5, hex(0xd8b060), 0.5f);
                x += bw;
            }
            c.rect(x0 - 6, y + 34, x1 + 6, y + 40, hex(0x5a3a24));
        }
    };
    shelf(10, 180, 20, 300);
    shelf(420, 590, 20, 300);
    shelf(200, 400, 40, 200);
    // A high window: dusty beams of light.
    c.rect(270, 0, 330, 30, hex(0xfff0c8));
    c.shade([](float x, float y, Rgb p) {
        float u = x - (y * 0.25f);
        float beam = smooth(250, 275, u) * (1 - smooth(320, 345, u));
        float dust = 0.7f + 0.3f * fbm(x / 8, y / 8, 83, 3);
        return p + hex(0xffdca0) * (0.22f * beam * dust * (1 - y / 500));
    });
    c.belowFn([](float) { return 300.0f; },
              [](float x, float y) {
                  return mix(hex(0x3a2418), hex(0x5a3a28), fbm(x / 50, y / 3, 84, 3));
              });
    // The reading desk with an open book and a lamp.
    c.rect(200, 250, 400, 262, hex(0x6a4228));
    c.rect(210, 262, 222, 305, hex(0x4a2e1c));
    c.rect(378, 262, 390, 305, hex(0x4a2e1c));
    c.polygon({{300, 244}, {340, 240}, {342, 250}, {300, 252}}, hex(0xf0e2c0));
    c.polygon({{300, 244}, {262, 240}, {260, 250}, {300, 252}}, hex(0xe8d8b4));
    c.ellipse(370, 236, 8, 12, hex(0xd89a40));
    c.glow(370, 236, 90, hex(0xffb060) * 0.4f, 2);
    grain(c, 85, 0.025f);
    c.vignette(0.45f, hex(0x0e0804));
    return c;
}

// 9: a place of memory: pale mist, floating fragments of the town and drifting lights.
Canvas memoryPlace() {
    Canvas c(W, H);
    sky(c, {{0, hex(0xcfd6ea)}, {0.5f, hex(0xe8dcea)}, {1, hex(0xf6efe6)}}, 360);
    clouds(c, 91, 0, 360, hex(0xffffff), hex(0xc4c0dc), 0.5f, 2);
    Rng rng(92);
    for (int i = 0; i < 8; ++i) {
        float x = rng.range(40, 560), y = rng.range(60, 260), s = rng.range(0.5f, 1.2f);
        Rgb col = mix(hex(0x9a90b8), hex(0xc8b8c8), rng.uniform());
        float a = rng.range(0.25f, 0.55f);
        c.rect(x - 30 * s, y - 20 * s, x + 30 * s, y + 20 * s, col, a);
        c.ellipse(x, y - 20 * s, 14 * s, 12 * s, col, a);
        c.polygon({{x - 34 * s, y + 20 * s}, {x + 34 * s, y + 20 * s}, {x, y + 50 * s}}, col,
                  a * 0.6f);
    }
    for (int i = 0; i < 60; ++i) {
        float x = rng.range(0, 600), y = rng.range(0, 360);
        c.glow(x, y, rng.range(4, 14), hex(0xfff2d8) * 0.6f, 2);
    }
    c.blur(1);
    c.vignette(0.3f, hex(0xb0a8c8));
    return c;
}

// 10: a room of pages: an enormous open book in warm light, loose pages drifting up into a
// bright haze (the chapter's narration rises over that haze).
Canvas pageRoom() {
    Canvas c(W, H);
    sky(c,
        {{0, hex(0xb08a5c)},
         {0.22f, hex(0xe6c898)},
         {0.45f, hex(0xf6e2bc)},
         {0.7f, hex(0xe8b878)},
         {1, hex(0xa8703e)}},
        360);
    c.glow(300, 150, 320, hex(0xfff0d0) * 0.35f, 1.3f);
    // Tall stacks of bound pages far off at both sides, faint in the haze.
    for (float x : {18.0f, 62.0f, 512.0f, 548.0f}) {
        float top = 70 + 40 * hashf(static_cast<int>(x), 1, 103);
        c.rect(x, top, x + 34, 330, hex(0xc09060), 0.45f);
        for (float y = top + 6; y < 330; y += 9) c.rect(x, y, x + 34, y + 1, hex(0x8a6040), 0.3f);
    }
    // The great book, open, pages curving.
    c.paintFn(
        100, 170, 500, 320,
        [](float x, float y) {
            float dx = std::fabs(x - 300) / 200;
            float top = 200 + 25 * dx * dx - 18 * (1 - dx);
            return (dx <= 1 && y >= top && y <= 300 + 10 * dx) ? 1.0f : 0.0f;
        },
        [](float x, float y) {
            float dx = std::fabs(x - 300) / 200;
            float line = std::fmod(y - 200 - 25 * dx * dx, 8.0f) < 1 && dx > 0.12f && dx < 0.9f
                             ? 0.85f
                             : 1.0f;
            return hex(0xfaecd0) * (line * (0.8f + 0.2f * dx));
        });
    c.rect(296, 185, 304, 305, hex(0x7a5a3a), 0.5f);
    c.ellipse(300, 318, 220, 14, hex(0x5a3418), 0.3f);
    // Loose pages: paler than the haze, the nearer ones larger, each with a soft shadow edge.
    Rng rng(101);
    for (int i = 0; i < 26; ++i) {
        float x = rng.range(20, 580), y = rng.range(10, 200), a = rng.range(-0.8f, 0.8f),
              sz = rng.range(8, 22);
        float ca = std::cos(a), sa = std::sin(a);
        auto p = [&](float u, float v) {
            return std::pair<float, float>{x + u * ca - v * sa, y + u * sa + v * ca};
        };
        c.polygon({p(-sz, -sz * 0.7f), p(sz, -sz * 0.7f), p(sz, sz * 0.7f), p(-sz, sz * 0.7f)},
                  hex(0xfff8ea) * rng.range(0.92f, 1.0f), 0.9f);
        c.line(p(-sz, sz * 0.7f).first, p(-sz, sz * 0.7f).second, p(sz, sz * 0.7f).first,
               p(sz, sz * 0.7f).second, 1, hex(0xc8a070), 0.5f);
    }
    grain(c, 102, 0.015f);
    c.vignette(0.45f, hex(0x5a3418));
    return c;
}

}  // namespace

namespace {

// 12: a quiet inner court at night: a colonnade, a raised terrace, moonlight.
Canvas quietNight() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x070b1c)}, {1, hex(0x1e2c52)}}, 360);
    stars(c, 121, 260, 200);
    moon(c, 470, 70, 22, hex(0xf4f0e0), hex(0x8ea8e0));
    // Terrace where a tall figure stands (feet at about row 173).
    wall(c, 60, 173, 260, 360, hex(0x2e3450), 122, 0.15f, 0.2f);
    c.rect(55, 168, 265, 175, hex(0x4a5478));
    for (float x = 300; x < 600; x += 70) {
        wall(c, x, 120, x + 18, 330, hex(0x2a3048), static_cast<std::uint32_t>(x), 0.15f, 0.4f);
        c.rect(x - 4, 114, x + 22, 122, hex(0x3a4266));
    }
    c.rect(290, 104, 600, 116, hex(0x363e60));
    c.below([](float) { return 330.0f; }, hex(0x1a1e34));
    c.glow(470, 70, 300, hex(0x5a70b0) * 0.12f, 1.5f);
    grain(c, 123, 0.015f);
    c.vignette(0.45f, hex(0x02030a));
    return c;
}

// 13: night by a still pool in the inner place, two tall figures on the near bank.
Canvas nightPool() {
    Canvas c(W, H);
    sky(c, {{0, hex(0x060a1a)}, {1, hex(0x24345e)}}, 200);
    stars(c, 131, 300, 200);
    moon(c, 130, 60, 16, hex(0xf4f0e0), hex(0x8ea8e0));
    c.below([](float x) { return 190 - 30 * vnoise(x / 80, 2, 132); }, hex(0x141a30));
    c.below([](float) { return 200.0f; }, hex(0x101428));
    reflect(c, 200, 300, hex(0x0a1024), 0.3f, 133);
    c.belowFn([](float x) { return 290 + 6 * std::sin(x * 0.02f); },
              [](float x, float y) {
                  return mix(hex(0x1c2238), hex(0x2a3050), fbm(x / 20, y / 6, 134, 3));
              });
    // A landing of pale stones runs out into the pool, moonlit; the woman in blue stands on it.
    landing(c, 334, 280, 3, 8, 26, hex(0x4a5478), hex(0x7a86b0), 0.08f);
    c.ellipse(334, 281, 30, 2.5f, hex(0x0a1024), 0.4f);
    grain(c, 135, 0.015f);
    c.vignette(0.45f, hex(0x02030a));
    return c;
}

// 14: the end: a luminous white-gold horizon.
Canvas luminousEnd() {
    Canvas c(W, H);
    sky(c, {{0, hex(0xe8d4a8)}, {0.7f, hex(0xfff4dc)}, {1, hex(0xffffff)}}, 200);
    c.glow(300, 200, 420, hex(0xffffff) * 0.5f, 1.2f);
    c.belowFn([](float x) { return 205 + 4 * std::sin(x * 0.01f); },
              [](float x, float y) {
                  float d = (y - 205) / 155;
                  return mix(hex(0xfff2d0), hex(0xe2c48e), d) *
                         (0.95f + 0.05f * fbm(x / 30, y / 8, 141, 3));
              });
    haze(c, 205, 20, hex(0xffffff), 0.8f);
    return c;
}

}  // namespace

Canvas drawPlace(int n) {
    switch (n) {
        case 1:
            return desertEdge();
        case 2:
            return townGate();
        case 3:
            return marketStreet();
        case 4:
            return wellCourt();
        case 5:
            return oasis();
        case 6:
            return houseRoom();
        case 7:
            return eveningAlley();
        case 8:
            return library();
        case 9:
            return memoryPlace();
        case 10:
            return pageRoom();
        case 11:
            return drawRuin(false);
        case 12:
            return quietNight();
        case 13:
            return nightPool();
        default:
            return luminousEnd();
    }
}

}  // namespace assetgen
