// SPDX-License-Identifier: MIT
// Chapter pictures: the walk through sand (101-108), memories (201-208) and going on (301-306).
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {
namespace {

// Paints the numbered chapter scenes back to front: as a rule sky and sun, then distant land,
// nearer land and figures. Each call paints over what is already there, so the order of calls is
// the depth order. Fixed seeds feed the noise and the random placement, and an extra random draw
// moves whatever is placed after it. Walk and going-on scenes end with grain and a vignette,
// memories with a tinted dreamy pass. W and H have to agree with the catalogue, since
// renderPicture throws on any other size.
const int W = 600, H = 360;

// Runs n prints from (x0, y0) toward (x1, y1), shrinking as they recede. The end point is not
// reached, which leaves room for a walker there. With n = 0 the loop body, and so the division by
// n, does not run.
void footprints(Canvas& c, float x0, float y0, float x1, float y1, int n, Rgb col) {
    for (int i = 0; i < n; ++i) {
        // t stays below 1, so k falls from 1 to just above 0.25. In case 101 the last of 22 prints
        // has t = 21/22, k of about 0.28 and y of about 221.
        float t = static_cast<float>(i) / n, k = 1 - t * 0.75f;
        // Even and odd prints fall to either side like left and right feet, and scaling the offset
        // by k narrows the track with distance.
        float x = x0 + (x1 - x0) * t + ((i % 2) ? 5.0f : -5.0f) * k, y = y0 + (y1 - y0) * t;
        c.ellipse(x, y, 4.0f * k, 1.8f * k, col, 0.5f);
    }
}

// Chapter 2: walking through sand, from dawn to the night when the town's lights appear.
Canvas walk(int n) {
    Canvas c(W, H);
    // default draws 108, but also takes any number without a case of its own; renderPicture sends
    // 15 to 199 here.
    switch (n) {
        case 101:  // dawn: the first steps, footprints behind
            sky(c, {{0, hex(0x28335e)}, {0.55f, hex(0xb07a8e)}, {1, hex(0xffd2a0)}}, 170);
            sun(c, 470, 172, 12, hex(0xfff6e0), hex(0xffb070), 240);
            dunes(c, 1011, 180, 18, 160, hex(0xe0ae8e), hex(0x8a6478), -1, 0.4f);
            dunes(c, 1012, 240, 45, 260, hex(0xf2c294), hex(0x83607a), 1);
            dunes(c, 1013, 360, 80, 420, hex(0xf7cc9c), hex(0x7a5670), 1);
            footprints(c, 120, 350, 330, 215, 22, hex(0x7a5060));
            walker(c, 338, 214, 26, hex(0x3a2a3a));
            break;
        case 102:  // noon: a white sun, heat shimmer, a vast empty sea of sand
            sky(c, {{0, hex(0x4a86c8)}, {0.8f, hex(0xcfe0ea)}, {1, hex(0xfff4e0)}}, 160);
            sun(c, 300, 40, 16, hex(0xffffff), hex(0xfff6d8), 330);
            dunes(c, 1021, 168, 12, 220, hex(0xf4dcb4), hex(0xd8b08c), 1, 0.3f);
            // Goes between the farthest dunes and the nearer ones, so the nearer sand covers the
            // haze where they overlap.
            haze(c, 165, 10, hex(0xfff2d8), 0.6f);
            dunes(c, 1022, 250, 40, 300, hex(0xfadcaa), hex(0xc89a78), 1);
            dunes(c, 1023, 360, 60, 480, hex(0xffe2b0), hex(0xc4926e), 1);
            walker(c, 300, 246, 20, hex(0x4a3a30));
            // With the sun high above, the shadow is a short flat smudge beside the feet.
            c.ellipse(308, 247, 14, 2, hex(0x9a7050), 0.5f);
            break;
        case 103:  // wind: sand lifted into the air, the sun a pale disc
            sky(c, {{0, hex(0x8a7a6a)}, {1, hex(0xd8b890)}}, 220);
            c.disc(180, 90, 18, hex(0xf0e0c0), 0.8f);
            dunes(c, 1031, 230, 40, 260, hex(0xdcb088), hex(0x9a7458), -1);
            dunes(c, 1032, 360, 70, 380, hex(0xe4b88c), hex(0x94684e), -1);
            // The dust veils the sky, disc and dunes painted so far. The walker is drawn
            // afterwards and keeps full contrast.
            c.shade([](float x, float y, Rgb p) {
                // Dividing x by 160 but y by 6 stretches the noise into long, thin streaks; the y
                // / 300 term makes them slant.
                float streak = fbm(x / 160 - y / 300, y / 6, 1033, 5);
                // At full streak the dust covers 35% at the top of the picture and 75% at the
                // bottom. Where streak is below 0.4 the pixel is unchanged.
                float dust = smooth(0.4f, 0.8f, streak) * (0.35f + 0.4f * y / 360);
                return mix(p, hex(0xe0c29a), dust);
            });
            walker(c, 400, 300, 50, hex(0x5a4030), true);
            break;
        case 104:  // afternoon: mesas on the horizon, a dead tree and bleached stones
            sky(c, {{0, hex(0x3c74b4)}, {1, hex(0xf4d8b0)}}, 190);
            clouds(c, 1041, 30, 110, hex(0xffffff), hex(0xb0c0d4), 0.55f, 5);
            mountains(c, 1042, 195, 70, 160, hex(0xb0785a), hex(0xe8c8a8), true);
            dunes(c, 1043, 250, 30, 240, hex(0xf0c08a), hex(0xa0704e), 1);
            dunes(c, 1044, 360, 60, 420, hex(0xf4c890), hex(0x98684a), 1);
            // Start, end and width of the trunk, two branches and two twigs. Each limb after the
            // trunk starts on an earlier one, so moving one means moving what grows from it.
            for (auto [x0, y0, x1, y1, w] :
                 std::vector<std::tuple<float, float, float, float, float>>{
                     {120, 300, 128, 200, 7},
                     {126, 240, 90, 200, 4},
                     {127, 225, 165, 180, 4},
                     {95, 205, 80, 188, 2},
                     {160, 185, 172, 170, 2}})
                c.line(x0, y0, x1, y1, w, hex(0x4a3424));
            c.ellipse(420, 320, 26, 10, hex(0xd8cdb8));
            c.ellipse(470, 330, 14, 6, hex(0xc8bda8));
            break;
        case 105:  // dusk: the sun sinks red, every ripple throws a shadow; a rose sky above
            sky(c,
                {{0, hex(0x8a6a9a)},
                 {0.3f, hex(0xd8a0a8)},
                 {0.85f, hex(0xf8a070)},
                 {1, hex(0xffc878)}},
                200);
            clouds(c, 1051, 130, 185, hex(0xffb088), hex(0xa86070), 0.5f, 6);
            sun(c, 130, 196, 18, hex(0xffe0a0), hex(0xff6a3a), 260);
            dunes(c, 1052, 205, 20, 180, hex(0xe08a60), hex(0x5a3048), -1, 0.5f);
            dunes(c, 1053, 270, 50, 260, hex(0xf0a070), hex(0x4e2a44), -1, 1.5f);
            dunes(c, 1054, 360, 70, 400, hex(0xf4aa78), hex(0x4a2640), -1, 1.5f);
            walker(c, 360, 262, 30, hex(0x2a1426));
            // The walker's shadow runs long and to the right because the low sun stands on the
            // left, at x = 130.
            c.line(362, 263, 470, 272, 4, hex(0x3a1a34), 0.5f);
            break;
        case 106:  // dawn after many nights: far off, the roofs of a small town catch the first
                   // light
            sky(c,
                {{0, hex(0x8a98c0)},
                 {0.35f, hex(0xc8bcd0)},
                 {0.75f, hex(0xf4cca8)},
                 {1, hex(0xffe2b4)}},
                200);
            clouds(c, 1061, 30, 120, hex(0xfff0e0), hex(0xb8a8c0), 0.4f, 6);
            sun(c, 110, 200, 11, hex(0xfff8e8), hex(0xffc080), 200);
            {
                // The town on a low rise to the right: flat roofs, a dome, two palms, warm in the
                // sun.
                c.below(
                    [](float x) { return 199 - 8 * smooth(300, 470, x) + 6 * smooth(520, 600, x); },
                    hex(0xd8a890));
                // Height, width and step come from one stream. A step of 9 to 16 against a width
                // of 8 to 14 lets neighbours overlap or leave gaps.
                Rng r(1066);
                for (float x = 372; x < 548; x += r.range(9, 16)) {
                    float h = r.range(8, 18), w = r.range(8, 14);
                    c.rect(x, 192 - h, x + w, 194, hex(0xe8b896));
                    c.rect(x + w - 3, 192 - h, x + w, 194, hex(0xb08078));  // the side in shade
                }
                // The rectangle below is as wide as the ellipse, 447 to 469, and starts at its
                // centre line, so the lower half becomes straight walls under a dome.
                c.ellipse(458, 176, 11, 10, hex(0xf0c8a0));
                c.rect(447, 176, 469, 186, hex(0xf0c8a0));
                palm(c, 1067, 362, 194, 30, hex(0x7a5a5a), hex(0x5a6a5a));
                palm(c, 1068, 556, 194, 36, hex(0x7a5a5a), hex(0x5a6a5a));
                haze(c, 196, 10, hex(0xffe0c0), 0.35f);
            }
            dunes(c, 1063, 225, 20, 200, hex(0xeab894), hex(0x9a7488), -1, 0.4f);
            dunes(c, 1064, 290, 45, 300, hex(0xf4c49a), hex(0x8a6480), -1, 0.7f);
            dunes(c, 1065, 360, 60, 420, hex(0xf8cc9e), hex(0x80587a), -1, 0.7f);
            footprints(c, 150, 352, 330, 262, 16, hex(0x8a6070));
            break;
        case 107:  // morning: the oasis town seen from a dune, green palms around a pool
            sky(c, {{0, hex(0x6a9cd0)}, {1, hex(0xeeeadc)}}, 180);
            clouds(c, 1071, 20, 100, hex(0xffffff), hex(0xc8d4e0), 0.5f, 5);
            c.below([](float) { return 190.0f; }, hex(0xd8b488));
            // The cycles of 3 and 4 only line up again after 12 palms, which hides the regular 32
            // px spacing.
            for (int i = 0; i < 14; ++i)
                palm(c, 1072 + i, 90 + i * 32.0f + (i % 3) * 6, 200, 26 + (i % 4) * 6.0f,
                     hex(0x6a5040), hex(0x4a7a44));
            {
                Rng r(1073);
                for (float x = 190; x < 430; x += r.range(12, 22)) {
                    float h = r.range(12, 26);
                    // The x position serves as the seed. Steps of at least 12 keep the truncated
                    // values distinct, so each house gets its own.
                    wall(c, x, 200 - h, x + r.range(10, 20), 206, hex(0xd6a878),
                         static_cast<std::uint32_t>(x), 0.08f, 0.3f);
                }
                c.ellipse(310, 180, 14, 13, hex(0xe8d0b0));
                c.rect(298, 180, 322, 200, hex(0xe8d0b0));
            }
            c.ellipse(300, 214, 70, 6, hex(0x4a8aa8));
            dunes(c, 1074, 290, 50, 300, hex(0xf2c48e), hex(0xa07050), -1);
            dunes(c, 1075, 360, 40, 500, hex(0xf6cc98), hex(0x9a6a4a), -1);
            walker(c, 450, 300, 40, hex(0x3a2a24));
            break;
        default:  // 108: the road to the gate in the morning, a half-buried milestone beside it
            sky(c, {{0, hex(0x78a8d8)}, {0.8f, hex(0xd4e4ee)}, {1, hex(0xf6ecd8)}}, 190);
            clouds(c, 1081, 20, 110, hex(0xffffff), hex(0xc8d4e2), 0.45f, 5);
            // The town wall across the middle distance, the gate at its heart, palms behind.
            palm(c, 1082, 205, 160, 62, hex(0x7a5a3e), hex(0x4a7a44));
            palm(c, 1083, 430, 160, 74, hex(0x7a5a3e), hex(0x4a7a44));
            palm(c, 1084, 470, 160, 50, hex(0x7a5a3e), hex(0x558a4a));
            wall(c, 120, 150, 520, 196, hex(0xd8a470), 1085, 0.08f, -0.2f);
            // The merlons reach y = 151, one pixel into the wall that starts at 150, so no seam
            // shows. The last starts at 512 and ends flush with the wall at 520.
            for (float x = 120; x < 520; x += 14) c.rect(x, 144, x + 8, 151, hex(0xd8a470) * 0.97f);
            wall(c, 282, 118, 338, 196, hex(0xe0ac78), 1086, 0.08f, -0.3f);
            // Five merlons fit here, the last from 330 to 337, just inside the gatehouse edge at
            // 338.
            for (float x = 282; x < 338; x += 12) c.rect(x, 112, x + 7, 119, hex(0xe0ac78));
            arch(c, 310, 196, 15, 50, hex(0x4a2e20));
            c.glow(310, 175, 26, hex(0xffe8b0) * 0.35f, 2);
            c.rect(120, 193, 520, 197, hex(0x8a6040), 0.3f);
            // Sand all round, and the road: packed and paler, narrowing toward the gate, its edges
            // trodden darker.
            c.belowFn([](float x) { return 196 + 3 * std::sin(x * 0.02f); },
                      [](float x, float y) {
                          // t is 0 at the foot of the wall and 1 at the bottom edge. The ground
                          // curve rises as far as y = 193, where t is about -0.02 and half is
                          // still about 7, so the division by half holds.
                          float t = (y - 196) / 164;
                          // Squaring t keeps the road straight near the gate and bends it right
                          // toward the viewer. At y = 278, t = 0.5 gives a centre of 325 and a
                          // half-width of 85.
                          float centre = 310 + 60 * t * t;
                          float half = 10 + 150 * t;
                          float d = std::fabs(x - centre) / half;
                          float road = 1 - smooth(0.85f, 1.05f, d);
                          // d is a distance from the centre, so this makes two ruts, one on each
                          // side. At y = 278 they lie about 47 px out. The factor road keeps them
                          // off the open sand.
                          float rut = std::exp(-std::pow((d - 0.55f) / 0.06f, 2)) * road;
                          Rgb sand =
                              mix(hex(0xe8b47c), hex(0xf2c490), fbm(x / 40, y / 12, 1087, 4));
                          Rgb packed = hex(0xeed8b4) * (0.95f + 0.08f * fbm(x / 8, y / 3, 1088, 3));
                          return mix(mix(sand, packed, road), hex(0xc8a07a), rut * 0.5f);
                      });
            // The milestone: a worn standing stone with a rounded top, its carving half gone,
            // sand drifted at its foot.
            c.paintFn(
                80, 200, 132, 318,
                [](float x, float y) {
                    float dx = (x - 106) / 24;
                    // The test on dx has to come first, since beyond 1 the root would be of a
                    // negative number. The top is at y = 202 in the middle and 222 at the sides.
                    return (std::fabs(dx) <= 1 && y < 316 && y > 222 - 20 * std::sqrt(1 - dx * dx))
                               ? 1.0f
                               : 0.0f;
                },
                [](float x, float y) {
                    float grainy = fbm(x / 12, y / 12, 1090, 4);
                    float side = x > 116 ? 0.72f : 1.0f;
                    return hex(0xc4ae92) * (side * (0.85f + 0.3f * grainy));
                });
            // Strokes alternate between 18 and 22 px long, which gives the carving an uneven end.
            for (int i = 0; i < 4; ++i)
                c.rect(96, 230 + i * 15.0f, 114 + (i % 2) * 4.0f, 233 + i * 15.0f, hex(0x6a5848),
                       0.7f);
            c.paintFn(
                40, 290, 180, 330,
                [](float x, float y) {
                    // A bell-shaped mound centred on the stone, cresting at y = 294 and sinking
                    // toward 312 on both sides. It is painted after the stone so that it buries
                    // the foot.
                    return y > 312 - 18 * std::exp(-std::pow((x - 106) / 38, 2)) ? 1.0f : 0.0f;
                },
                [](float x, float y) {
                    return hex(0xf0c48e) * (0.94f + 0.1f * fbm(x / 20, y / 6, 1091, 3));
                });
            break;
    }
    // The finish goes on last so that it lies over the whole picture, and the scene number varies
    // the grain.
    grain(c, static_cast<std::uint32_t>(n), 0.02f);
    c.vignette(0.35f, hex(0x1a1020));
    return c;
}

// Chapter 3: remembered scenes, soft and faded.
Canvas memory(int n) {
    Canvas c(W, H);
    // Each case below replaces this with its own tint, which dreamy uses after the switch.
    Rgb tint = hex(0xe8dcc8);
    switch (n) {
        case 201:  // a window with light through thin curtains
            wall(c, 0, 0, 600, 360, hex(0xc8b8a0), 2011, 0.08f);
            c.rect(200, 40, 400, 280, hex(0xfff8e8));
            c.glow(300, 160, 260, hex(0xfff0d0) * 0.5f, 1.5f);
            // The window bars follow the glow, so its added light does not wash them out.
            c.rect(296, 40, 304, 280, hex(0x8a7a68));
            c.rect(200, 156, 400, 162, hex(0x8a7a68));
            c.shade([](float x, float y, Rgb p) {
                // Folds repeat about every 52 px (2 pi / 0.12), and the noise bends them so they
                // do not hang dead straight.
                float fold = 0.5f + 0.5f * std::sin(x * 0.12f + 2 * fbm(x / 50, y / 80, 2012, 3));
                // The middle 100 px stay open. At 55% the window and wall behind still show
                // through.
                float curtain = (x < 250 || x > 350) && y < 300 ? 0.55f : 0.0f;
                return mix(p, hex(0xf8f0e4) * (0.85f + 0.15f * fold), curtain);
            });
            // The sill and the flower come after the curtain, so they stand in front of it.
            c.rect(150, 280, 450, 296, hex(0xa89880));
            c.ellipse(240, 270, 14, 12, hex(0x9a6a5a));
            c.line(240, 258, 236, 236, 2, hex(0x6a8a5a));
            c.disc(236, 232, 7, hex(0xe0a0b0));
            tint = hex(0xf0e0c8);
            break;
        case 202:  // a field of flowers under a pale sky
            sky(c, {{0, hex(0xb8c8e0)}, {1, hex(0xf0ece0)}}, 180);
            clouds(c, 2021, 10, 150, hex(0xffffff), hex(0xd0d0e0), 0.6f, 3);
            c.belowFn([](float x) { return 180 + 10 * std::sin(x * 0.01f); },
                      [](float x, float y) {
                          return mix(hex(0xa8c090), hex(0x7a9a6a), fbm(x / 40, y / 10, 2022, 4));
                      });
            {
                Rng r(2023);
                for (int i = 0; i < 900; ++i) {
                    // The power of 1.5 crowds flowers toward the horizon: a draw of 0.5 gives y of
                    // about 247, not the middle 272.5. Size grows with y for perspective, from
                    // about 0.7 at the back to 3.6 in front.
                    float y = 185 + 175 * std::pow(r.uniform(), 1.5f), size = 0.6f + (y - 180) / 60;
                    // Half the flowers take the first colour and a quarter each of the others. The
                    // second draw happens only when the first fails, so flowers use up differing
                    // numbers of draws.
                    Rgb col = r.uniform() < 0.5f
                                  ? hex(0xe8b0d0)
                                  : (r.uniform() < 0.5f ? hex(0xe89098) : hex(0xf0e080));
                    c.disc(r.range(0, 600), y, size, col, 0.85f);
                }
            }
            tint = hex(0xe8e0f0);
            break;
        case 203:  // the sea of a summer long ago
            sky(c, {{0, hex(0x8ab0d8)}, {1, hex(0xe8eef0)}}, 170);
            clouds(c, 2031, 20, 140, hex(0xffffff), hex(0xc8d4e0), 0.6f, 4);
            sea(c, 2032, 170, hex(0x6a98b8), hex(0x9ac0d0), hex(0xffffff), 380);
            // The sand and the white layer after it share the slow 20 px swing, so change both
            // together. The ripple keeps the white edge 2 to 6 px above the sand's.
            c.belowFn([](float x) { return 290 - 20 * std::sin(x * 0.006f); },
                      [](float x, float y) {
                          return mix(hex(0xf0e4d0), hex(0xd8c8b0), fbm(x / 30, y / 8, 2033, 3));
                      });
            c.belowFn(
                [](float x) { return 286 - 20 * std::sin(x * 0.006f) + 2 * std::sin(x * 0.05f); },
                [](float, float) { return hex(0xffffff); }, 0.5f);
            tint = hex(0xdce8f0);
            break;
        case 204:  // a swing under a great tree
            sky(c, {{0, hex(0xd0d8c0)}, {1, hex(0xf4f0e0)}}, 360);
            c.belowFn([](float) { return 270.0f; },
                      [](float x, float y) {
                          return mix(hex(0xb0c098), hex(0x90a880), fbm(x / 30, y / 8, 2041, 3));
                      });
            c.line(180, 280, 190, 80, 26, hex(0x6a5a4a));
            c.line(186, 120, 420, 92, 12, hex(0x6a5a4a));
            c.paintFn(
                0, 0, 600, 160,
                [](float x, float y) {
                    float leaf = fbm(x / 30, y / 30, 2042, 4);
                    float dx = (x - 250) / 330, dy = (y - 30) / 120;
                    // Noise roughens the edge of an ellipse around (250, 30). With leaf at 1 the
                    // crown reaches down to about y = 156, just inside the box's 160; a larger
                    // weight would be cut off flat.
                    return dx * dx + dy * dy < 0.5f + 0.6f * leaf ? 1.0f : 0.0f;
                },
                [](float x, float y) {
                    return mix(hex(0x6a8a5a), hex(0xb8d0a0), fbm(x / 12, y / 12, 2043, 3));
                });
            // Both ropes start within the 12 px thick branch and end within the seat, so no gap
            // shows. They follow the leaves in order to hang in front of them.
            c.line(340, 98, 330, 240, 1.5f, hex(0x5a4a3a));
            c.line(390, 94, 392, 240, 1.5f, hex(0x5a4a3a));
            c.rect(322, 238, 400, 244, hex(0x7a5a3a));
            tint = hex(0xe8f0d8);
            break;
        case 205:  // a stair climbing into light
            sky(c, {{0, hex(0xfff8ec)}, {1, hex(0xc8b8b0)}}, 360);
            for (int i = 0; i < 12; ++i) {
                // w is half the width. Each step begins where the one below ends and is 12 px
                // narrower on each side, so the stair shrinks from 440 px wide at the bottom to
                // 176 px at the top.
                float y = 340 - i * 22.0f, w = 220 - i * 12.0f;
                // Brightness rises from 0.8 to 1.02 with height, toward the glow centred just
                // above the top step.
                c.rect(300 - w, y - 22, 300 + w, y, hex(0xb0a098) * (0.8f + i * 0.02f));
                c.rect(300 - w, y - 22, 300 + w, y - 19, hex(0xfff0e0), 0.6f);
            }
            c.glow(300, 60, 260, hex(0xffffff) * 0.8f, 1.2f);
            tint = hex(0xf0e4dc);
            break;
        case 206:  // a town by the water at dusk
            sky(c, {{0, hex(0x8a88b8)}, {1, hex(0xf4c8b0)}}, 200);
            {
                Rng r(2061);
                for (float x = 0; x < 600; x += r.range(18, 40)) {
                    float h = r.range(30, 90);
                    // The houses end at 201, the same line that is passed to reflect below; keep
                    // the two equal.
                    c.rect(x, 200 - h, x + r.range(16, 36), 201, hex(0x7a6a88));
                    // The window is placed from h alone, so lit and dark houses use the same
                    // number of draws, and changing 0.6 does not move the buildings.
                    if (r.uniform() < 0.6f)
                        c.rect(x + 6, 200 - h * 0.6f, x + 11, 200 - h * 0.6f + 7, hex(0xffd8a0));
                }
            }
            reflect(c, 201, 360, hex(0xb8a8c8), 0.3f, 2062);
            tint = hex(0xf0d8e0);
            break;
        case 207:  // petals and lights drifting
            sky(c, {{0, hex(0x6a6aa8)}, {1, hex(0xd8b8d8)}}, 360);
            {
                Rng r(2071);
                for (int i = 0; i < 140; ++i) {
                    float x = r.range(0, 600), y = r.range(0, 360), s = r.range(2, 7);
                    c.ellipse(x, y, s, s * 0.55f, hex(0xfad8e4), 0.8f);
                }
                // The lights are added after the petals and brighten those they overlap.
                for (int i = 0; i < 40; ++i)
                    c.glow(r.range(0, 600), r.range(0, 360), r.range(10, 30), hex(0xfff0d0) * 0.5f,
                           2);
            }
            tint = hex(0xe8d8f0);
            break;
        default:  // 208: a white door, ajar, light beyond
            wall(c, 0, 0, 600, 360, hex(0xd8d0c8), 2081, 0.06f);
            c.belowFn([](float) { return 300.0f; }, [](float, float) { return hex(0xb8aca0); });
            c.rect(240, 60, 360, 300, hex(0xfffcf4));
            c.glow(300, 180, 250, hex(0xffffff) * 0.6f, 1.4f);
            // The door is hinged at x = 240. Its free edge at 290 is 214 px tall against 240,
            // which makes it look swung away. It covers part of the bright doorway and leaves 290
            // to 360 open.
            c.polygon({{240, 60}, {290, 76}, {290, 290}, {240, 300}}, hex(0xe8e0d8));
            c.disc(280, 184, 4, hex(0xb8a078));
            // The light on the floor starts from that open gap and widens toward the viewer, so
            // its upper corners have to follow the door's free edge.
            c.polygon({{290, 300}, {360, 300}, {460, 360}, {320, 360}}, hex(0xfff8ec), 0.6f);
            tint = hex(0xf4ece4);
            break;
    }
    dreamy(c, static_cast<std::uint32_t>(n), tint);
    return c;
}

// Chapter 5: going on beyond the ruin.
Canvas goingOn(int n) {
    Canvas c(W, H);
    switch (n) {
        case 301:  // dawn: leaving the ruin, its columns behind on the left
            sky(c, {{0, hex(0x2a3a6a)}, {0.6f, hex(0xc08a98)}, {1, hex(0xffd0a0)}}, 200);
            sun(c, 520, 200, 12, hex(0xfff4e0), hex(0xffb070), 220);
            dunes(c, 3011, 210, 20, 200, hex(0xe6b490), hex(0x8a6478), -1, 0.4f);
            // The tops fall at 138, 150 and 165 over a common foot at 215, so the row seems to
            // recede to the right.
            for (float x : {60.0f, 100.0f, 150.0f})
                wall(c, x - 9, 120 + x * 0.3f, x + 9, 215, hex(0x8a7480),
                     static_cast<std::uint32_t>(x), 0.2f);
            dunes(c, 3012, 290, 50, 300, hex(0xf2c296), hex(0x7e5a72), -1);
            footprints(c, 200, 350, 420, 240, 18, hex(0x7a5060));
            walker(c, 430, 240, 24, hex(0x3a2a3a));
            break;
        case 302:  // a ridge path toward blue mountains, morning
            sky(c, {{0, hex(0x3a78b8)}, {1, hex(0xdde8ee)}}, 190);
            clouds(c, 3021, 10, 120, hex(0xffffff), hex(0xb0c0d0), 0.6f, 5);
            mountains(c, 3022, 200, 90, 200, hex(0x7a88a8), hex(0xc8d4e4));
            mountains(c, 3023, 210, 50, 120, hex(0x9a8aa0), hex(0xd8d0d8));
            dunes(c, 3024, 270, 60, 360, hex(0xf2c490), hex(0xa0725a), -1);
            // Drawn between two dune layers, so the nearest dune passes in front of the figure
            // where they meet.
            walker(c, 250, 232, 22, hex(0x3a2a24));
            dunes(c, 3025, 360, 50, 450, hex(0xf6cc98), hex(0x9a6a50), -1);
            break;
        case 303:  // a dry canyon seen along its length: a sunlit wall, a wall in shade, sky
                   // between
        {
            sky(c, {{0, hex(0x4a88c8)}, {1, hex(0xf0e0c0)}}, 210);
            // Far off where the walls meet, a pale mesa in the haze.
            mountains(c, 3030, 214, 26, 60, hex(0xd8a890), hex(0xf0dcc8), true);
            // Rims, feet and floor are all measured from this point. The case has its own braces
            // because later case labels may not jump past initialised locals such as these.
            const float vx = 318, vy = 214;  // where the canyon runs out of sight
            // Each wall is a face between its rim and its foot; both run toward (vx, vy).
            // The rims fall toward the far end, so the walls close in a V of sky, not an edge.
            auto rimLeft = [=](float x) {
                float u = x / vx;
                // The rim falls from y = 24 at the left edge to 208 at vx, before roughness. The
                // power holds it high and then lets it plunge: at x = 159, u = 0.5 gives about 64,
                // where a straight line would give 116. The roughness fades out with 1 - u.
                return 24 + (vy - 6 - 24) * std::pow(u, 2.2f) +
                       26 * (1 - u) * ridged(x / 40, 1, 3031, 4);
            };
            auto rimRight = [=](float x) {
                // Mirrors rimLeft from the right edge. x must not pass 600: u would turn negative,
                // and a negative number has no real 2.2th power.
                float u = (600 - x) / (600 - vx);
                return 36 + (vy - 8 - 36) * std::pow(u, 2.2f) +
                       26 * (1 - u) * ridged(x / 40, 2, 3034, 4);
            };
            // Both feet are straight lines that meet at y = 214 at vx, so the floor has no step
            // there.
            auto footLeft = [=](float x) { return vy + (330 - vy) * (1 - x / vx); };
            auto footRight = [=](float x) { return vy + (318 - vy) * (x - vx) / (600 - vx); };
            // Paints one wall. It uses seed and seed + 1, so the two calls need seeds at least 2
            // apart to keep their noise separate.
            auto face = [&](bool left, Rgb base, std::uint32_t seed) {
                c.paintFn(
                    left ? 0 : static_cast<int>(vx) - 2, 0, left ? static_cast<int>(vx) + 2 : 599,
                    359,
                    [=](float x, float y) {
                        // The two boxes overlap around vx; this test cuts each wall at vx so that
                        // neither paints over the other.
                        if (left ? x > vx : x < vx) return 0.0f;
                        float rim = left ? rimLeft(x) : rimRight(x),
                              foot = left ? footLeft(x) : footRight(x);
                        // The 2 px below the foot close the join with the floor, which is painted
                        // later and covers the excess.
                        return (y >= rim && y <= foot + 2) ? 1.0f : 0.0f;
                    },
                    [=](float x, float y) {
                        float rim = left ? rimLeft(x) : rimRight(x),
                              foot = left ? footLeft(x) : footRight(x);
                        // Near vx the left wall is only about 6 px high, so the minimum of 8 keeps
                        // the divisor from becoming tiny.
                        float t =
                            clamp01((foot - y) /
                                    std::max(8.0f, foot - rim));  // 0 at the foot, 1 at the rim
                        // About 3.5 bands fit between foot and rim (22 / 2 pi). They follow t
                        // rather than y, so the layers draw together as the wall narrows.
                        float strata = std::sin(t * 22 + 3 * fbm(x / 70, t * 6, seed, 3));
                        float grainy = fbm(x / 24, y / 12, seed + 1, 4);
                        // 1 at vx and 0 from 320 px away. Squared below, it gives a 35% tint at
                        // the far end but only about 9% at 160 px.
                        float far =
                            clamp01(1 - std::fabs(x - vx) / 320);  // haze toward the far end
                        Rgb col = base * (0.82f + 0.09f * strata + 0.18f * grainy);
                        return mix(col, hex(0xe8c8b0), 0.35f * far * far);
                    });
            };
            face(true, hex(0xc0683e), 3032);
            face(false, hex(0x6e3628), 3035);
            // Rim light along the sunlit wall's edge.
            c.paintFn(
                0, 0, static_cast<int>(vx), 240,
                [=](float x, float y) {
                    // Taking the same rimLeft as the wall makes the bright strip follow every
                    // notch of its edge.
                    float rim = rimLeft(x);
                    return (y >= rim && y < rim + 2.5f) ? 1.0f : 0.0f;
                },
                [](float, float) { return hex(0xf8b888); }, 0.7f);
            // The canyon floor: dry sand, a few stones, narrowing into the distance.
            c.belowFn([=](float x) { return x < vx ? footLeft(x) : footRight(x); },
                      [](float x, float y) {
                          // The narrow range from 0.8 to 0.83 turns the smooth noise into nearly
                          // hard-edged cracks.
                          float crack = smooth(0.8f, 0.83f, ridged(x / 30, y / 10, 3037, 3));
                          return mix(hex(0xd8a878), hex(0xa07050), crack * 0.6f) *
                                 (0.9f + 0.15f * fbm(x / 20, y / 6, 3038, 3));
                      });
            walker(c, 330, 290, 36, hex(0x3a2020));
            break;
        }
        case 304:  // a night road under the Milky Way
            sky(c, {{0, hex(0x040616)}, {1, hex(0x1c2850)}}, 230);
            milkyWay(c, 3041, 100, 360, 500, 0, 60);
            stars(c, 3042, 500, 230);
            // The land follows the stars, so it hides those it overlaps near the horizon.
            dunes(c, 3043, 250, 25, 240, hex(0x4a5682), hex(0x161c38), 1, 0.3f);
            c.belowFn([](float x) { return 250 + 0.0f * x; },
                      [](float x, float y) {
                          // w grows from 4 at the horizon to 136 at the bottom edge, while the
                          // road's centre drifts from x = 300 to 366.
                          float w = 4 + (y - 250) * 1.2f;
                          // The fourth power gives a flat-topped road with soft edges: at half of
                          // w it is still at 94%, and at w it has dropped to 37%.
                          float road = std::exp(-std::pow((x - 300 - (y - 250) * 0.6f) / w, 4));
                          return mix(hex(0x2a3050), hex(0x5a6488), road * 0.8f);
                      });
            walker(c, 330, 300, 34, hex(0x0a0c1a));
            break;
        case 305:  // the sea at last, seen from the last dune in golden light
            sky(c, {{0, hex(0x4a6aa0)}, {0.7f, hex(0xf0c8a0)}, {1, hex(0xfff0d0)}}, 170);
            sun(c, 420, 150, 16, hex(0xfff8e0), hex(0xffc080), 260);
            sea(c, 3051, 170, hex(0x4a7898), hex(0x6a98a8), hex(0xfff0c0), 420);
            dunes(c, 3052, 300, 70, 360, hex(0xf8cc90), hex(0x9a6a58), 1);
            dunes(c, 3053, 360, 30, 500, hex(0xfad49c), hex(0x946454), 1);
            walker(c, 170, 340, 44, hex(0x3a2a2a));  // on the last dune, the sea ahead
            break;
        default:  // 306: the ruin again, at dusk, where the book waits
            // Returns at once, so the grain and vignette below are not applied here. The ruin
            // still has to be 600 by 360 to pass the size check in renderPicture.
            return drawRuin(true);
    }
    grain(c, static_cast<std::uint32_t>(n), 0.02f);
    c.vignette(0.35f, hex(0x1a1020));
    return c;
}

}  // namespace

// The scene functions are private to this file through the unnamed namespace; these three are what
// renderPicture calls.
Canvas drawWalk(int n) { return walk(n); }
Canvas drawMemory(int n) { return memory(n); }
Canvas drawGoingOn(int n) { return goingOn(n); }

}  // namespace assetgen
