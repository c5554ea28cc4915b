// SPDX-License-Identifier: MIT
// Portraits of the five people who show their faces (the traveller, the old librarian, the child,
// the woman in blue, the guardian of the gate), in their colours from the character table, and
// the silhouette CH000, which the scripts' ch000 never loads. Soft framed backgrounds, since
// the portraits are drawn opaque above the message window.
#include <cmath>

#include "characters.h"
#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {
namespace {

// Paints five framed portraits and a plain silhouette, picked by number in drawPortrait. Each of
// the five first gathers its colours and head size in a Look, then paints it back to front on a
// 166 by 230 canvas, later shapes covering earlier ones. The shared helpers lay down backdrop,
// body, neck, face and frame, and each portrait adds its own hair, clothes and props between them.
// Most shapes are given in fixed pixels around the middle line x = 83, so moving or resizing a
// head through its Look does not move the hair, hood or veil around it.
struct Look {
    Rgb skin, hair, cloth, trim, iris, bgTop, bgBottom;
    float headRx, headRy, headY;
    bool child = false;
};

// A portrait's look: the character's colours from the table, with the eyes, the backdrop and
// the head's size that only the portrait has.
Look look(const std::string& id, Rgb iris, Rgb bgTop, Rgb bgBottom, float headRx, float headRy,
          float headY) {
    const Character& c = character(id);
    // The list stops before `child`, which therefore keeps its default of false; a portrait that
    // wants the larger eyes sets it afterwards, before calling face.
    return {c.skin, c.hair, c.robe, c.trim, iris, bgTop, bgBottom, headRx, headRy, headY};
}

float ell(float x, float y, float cx, float cy, float rx, float ry) {
    // Squared distance from the centre, measured in radii: below 1 is inside the ellipse, 1 is on
    // its edge. Since it is squared, a limit of 0.72 lies at about 0.85 of the radius, not 0.72.
    // Both radii must be nonzero.
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

void background(Canvas& c, const Look& k, std::uint32_t seed) {
    c.shade([&](float x, float y, Rgb) {
        Rgb g = mix(k.bgTop, k.bgBottom, y / c.h());
        float n = fbm(x / 40, y / 40, seed, 4);
        return g * (0.9f + 0.2f * n);
    });
    // The glow sits in the upper left, the side from which bodies and faces are lit.
    c.glow(60, 60, 160, mix(k.bgTop, hex(0xffffff), 0.5f) * 0.25f, 1.5f);
}

void frame(Canvas& c) {
    // The vignette goes first so that it darkens the picture but not the gold lines. The whole
    // frame comes after everything else in a portrait, because cloth and props run out to the
    // canvas edge and would otherwise cover it.
    c.vignette(0.45f, hex(0x0a0806));
    Rgb gold = hex(0xb8955a);
    float w = static_cast<float>(c.w()), h = static_cast<float>(c.h());
    c.rect(0, 0, w, 2, hex(0x1a140e));
    c.rect(0, h - 2, w, h, hex(0x1a140e));
    c.rect(0, 0, 2, h, hex(0x1a140e));
    c.rect(w - 2, 0, w, h, hex(0x1a140e));
    c.rect(4, 4, w - 4, 5, gold, 0.8f);
    c.rect(4, h - 5, w - 4, h - 4, gold, 0.8f);
    c.rect(4, 4, 5, h - 4, gold, 0.8f);
    c.rect(w - 5, 4, w - 4, h - 4, gold, 0.8f);
    // The discs are centred at 4.5, the middle of the gold lines that run from 4 to 5, so they sit
    // squarely on the corners.
    for (auto [x, y] : std::vector<std::pair<float, float>>{
             {4.5f, 4.5f}, {w - 4.5f, 4.5f}, {4.5f, h - 4.5f}, {w - 4.5f, h - 4.5f}})
        c.disc(x, y, 2.5f, gold);
}

// Shoulders and chest in cloth, lit from the upper left.
void body(Canvas& c, const Look& k, float shoulderRx, float centreY = 250) {
    // The ellipse is centred below the bottom of the canvas, so only its upper arc shows as
    // shoulders. With the default centre of 250 and a vertical radius of 85 the shoulders begin at
    // y = 165; the child's 240 raises them to 155.
    float cx = 83;
    c.paintFn(
        0, 140, 165, 229,
        [&](float x, float y) { return ell(x, y, cx, centreY, shoulderRx, 85) <= 1 ? 1.0f : 0.0f; },
        [&](float x, float y) {
            // Brightness falls from 1.05 at x = 20 to 0.70 at x = 150, and the sine adds faint
            // slanting folds of up to 0.06 either way.
            float l = 1.05f - 0.35f * (x - 20) / 130 + 0.06f * std::sin(x * 0.15f + y * 0.05f);
            return k.cloth * l;
        });
}

void neck(Canvas& c, const Look& k) {
    c.paintFn(
        60, 110, 106, 180,
        [&](float x, float y) {
            return (std::fabs(x - 83) < 13 && y > 115 && y < 178) ? 1.0f : 0.0f;
        },
        [&](float x, float y) {
            // The neck spans x = 70 to 96, so the second term darkens it evenly from left to
            // right. The last term is the chin's shadow: 0.1 at y = 115, fading to nothing at y =
            // 140.
            return k.skin * (0.8f - 0.15f * (x - 70) / 26 - 0.1f * (y < 140 ? (140 - y) / 25 : 0));
        });
}

// Face, ears, eyes, brows, nose and mouth. `lids` lowers the upper lids (0 open, 1 half closed).
void face(Canvas& c, const Look& k, float lids, bool mouth = true, float smile = 0.3f) {
    float cx = 83, cy = k.headY, rx = k.headRx, ry = k.headRy;
    c.ellipse(cx - rx + 1, cy + 4, 5, 8, k.skin * 0.9f);
    c.ellipse(cx + rx - 1, cy + 4, 5, 8, k.skin * 0.75f);
    c.paintFn(
        static_cast<int>(cx - rx - 2), static_cast<int>(cy - ry - 2), static_cast<int>(cx + rx + 2),
        static_cast<int>(cy + ry + 2),
        [&](float x, float y) {
            // Narrower toward the chin.
            float t = (y - cy) / ry;
            // Above the centre the full width holds; below it the width shrinks with the square of
            // the distance, to 0.93 of rx halfway down and 0.72 at the chin. The ellipse's own
            // curve narrows the face on top of that.
            float w = rx * (t > 0 ? 1 - 0.28f * t * t : 1);
            return ell(x, y, cx, cy, w, ry) <= 1 ? 1.0f : 0.0f;
        },
        [&](float x, float y) {
            float side = (x - cx) / rx;
            float l = 1.04f - 0.22f * smooth(-0.3f, 1.0f, side) -
                      0.08f * smooth(0.4f, 1.0f, (y - cy) / ry);
            return k.skin * l;
        });
    // Eye position and size follow from the head's radii. With rx = 30 an eye is 6 pixels in
    // half-width for a child and 5.1 otherwise.
    float ey = cy + ry * 0.08f, ex = rx * 0.4f, er = rx * (k.child ? 0.2f : 0.17f);
    for (int s = -1; s <= 1; s += 2) {
        float x = cx + s * ex;
        c.glow(x, ey + er * 2.2f, er * 1.6f, hex(0xe07060) * 0.08f, 2);  // cheeks
        c.ellipse(x, ey, er, er * 0.62f, hex(0xf4efe8));
        c.disc(x + 0.5f, ey + 0.3f, er * 0.55f, k.iris);
        c.disc(x + 0.5f, ey + 0.3f, er * 0.27f, hex(0x100c0a));
        c.disc(x - er * 0.2f, ey - er * 0.2f, er * 0.16f, hex(0xffffff));
        // Upper lid and lash line; the lid comes down by `lids`.
        c.paint(static_cast<int>(x - er - 2), static_cast<int>(ey - er - 2),
                static_cast<int>(x + er + 2), static_cast<int>(ey + er), k.skin * 0.85f,
                [&](float px, float py) {
                    // The lid is a skin-coloured ellipse painted over the finished eye, so it has
                    // to come after the iris and highlight. Its lower edge lies 0.52 er above the
                    // eye's centre when `lids` is 0, about 0.22 er above at 0.4, and passes the
                    // centre near 0.7.
                    return ell(px, py, x, ey - er * 0.62f * (1 - lids * 1.2f) - er * 0.5f,
                               er * 1.15f, er * 0.6f) <= 1
                               ? 1.0f
                               : 0.0f;
                });
        c.line(x - er, ey - er * 0.5f + lids * er * 0.45f, x + er,
               ey - er * 0.62f + lids * er * 0.45f, 1.3f, hex(0x2a1810));
        // Brows.
        c.line(x - er * 1.1f, ey - er * 1.6f + s * 0.0f, x + er * 1.1f, ey - er * 1.75f, 1.6f,
               k.hair * 0.8f, 0.9f);
    }
    // Nose: a soft shadow on the side away from the light, and the nostrils.
    float ny = cy + ry * 0.38f;
    c.line(cx + 2, ey + 2, cx + 3, ny, 2.0f, k.skin * 0.78f, 0.6f);
    c.ellipse(cx + 1, ny + 1, 5, 2.2f, k.skin * 0.7f, 0.6f);
    c.ellipse(cx - 1, ny - 1.5f, 2, 1.5f, k.skin * 1.12f, 0.6f);
    if (mouth) {
        float my = cy + ry * 0.6f;
        for (int i = 0; i < 8; ++i) {
            float t0 = i / 8.0f - 0.5f, t1 = (i + 1) / 8.0f - 0.5f;
            // The terms reduce to my - 12 * smile * t * t: the middle stays at my while the
            // corners, at t = -0.5 and 0.5, rise by 3 * smile pixels. A smile of 1 lifts them 3
            // pixels, the default 0.3 about 1. Eight short lines make up the curve.
            c.line(cx + t0 * 15, my - smile * 3 * (t0 * t0 * 4 - 1) - smile * 3, cx + t1 * 15,
                   my - smile * 3 * (t1 * t1 * 4 - 1) - smile * 3, 1.5f, hex(0x8a4038), 0.85f);
        }
        c.ellipse(cx, my + 2.5f, 5, 1.8f, mix(k.skin, hex(0xc06a60), 0.35f), 0.8f);
    }
}

Canvas traveller() {
    Look k = look("traveller", hex(0x5a7a4a), hex(0xe8c89a), hex(0xa8705a), 29, 36, 100);
    Canvas c(166, 230);
    background(c, k, 1);
    dunes(c, 11, 230, 40, 90, hex(0xf0c490), hex(0xa06a58), -1, 0.3f);
    // Hood behind the head.
    c.ellipse(83, 100, 46, 56, k.cloth * 0.7f);
    // Body, neck, face is the usual order: the neck covers the cloth at the throat, then the face
    // covers the top of the neck.
    body(c, k, 78);
    neck(c, k);
    face(c, k, 0.15f);
    // Dark fringe under the hood.
    c.paint(50, 55, 116, 95, k.hair, [](float x, float y) {
        return (ell(x, y, 83, 78, 31, 22) <= 1 && y < 82 + 6 * std::sin(x * 0.4f)) ? 1.0f : 0.0f;
    });
    // Hood front edge and folds.
    c.paint(30, 40, 136, 170, k.cloth, [](float x, float y) {
        // The hood is what lies inside the outer ellipse and outside the inner one, which is the
        // opening for the face. The opening is set 6 pixels lower, so the rim is 16 pixels deep at
        // the top and only 4 at the bottom.
        return (ell(x, y, 83, 98, 44, 58) <= 1 && ell(x, y, 83, 104, 33, 48) > 1) ? 1.0f : 0.0f;
    });
    c.line(50, 120, 56, 160, 1.5f, k.cloth * 0.6f, 0.7f);
    c.line(118, 118, 112, 160, 1.5f, k.cloth * 0.6f, 0.7f);
    // Scarf wound around the neck.
    for (int i = 0; i < 3; ++i)
        c.ellipse(83, 150 + i * 9.0f, 30 - i * 1.0f, 8, k.trim * (1.0f - i * 0.08f));
    c.polygon({{60, 160}, {75, 158}, {62, 200}, {50, 196}}, k.trim * 0.9f);
    c.line(20, 230, 30, 168, 3, hex(0x5a4030));  // staff over the shoulder
    frame(c);
    return c;
}

Canvas librarian() {
    Look k = look("librarian", hex(0x4a5a6a), hex(0x5a3a28), hex(0x2a1a12), 28, 38, 96);
    Canvas c(166, 230);
    background(c, k, 2);
    // Book spines behind him.
    for (int i = 0; i < 20; ++i) {
        // Spines are 7 wide at a pitch of 8, leaving a one-pixel gap; twenty of them end at x =
        // 165, just within the canvas.
        float x = 6 + i * 8.0f;
        c.rect(x, 20 + (i % 3) * 4.0f, x + 7, 80,
               mix(hex(0x6a2a22), hex(0x2a4a3a), hashf(i, 0, 21)) * 0.8f, 0.8f);
        c.rect(x, 96, x + 7, 150 + (i % 4) * 3.0f,
               mix(hex(0x8a6a3a), hex(0x3a2a4a), hashf(i, 1, 21)) * 0.7f, 0.8f);
    }
    c.glow(140, 60, 90, hex(0xffb060) * 0.35f, 2);
    body(c, k, 74);
    c.polygon({{70, 160}, {96, 160}, {90, 229}, {76, 229}}, k.trim * 0.8f);  // stole
    neck(c, k);
    // No mouth is drawn, as the beard and moustache painted later cover its place.
    face(c, k, 0.35f, false);
    // White hair at the sides, bald crown with a shine.
    c.ellipse(58, 82, 9, 16, k.hair);
    c.ellipse(108, 82, 9, 16, k.hair * 0.9f);
    c.glow(75, 66, 14, hex(0xffffff) * 0.15f, 2);
    // Wrinkles.
    c.line(70, 72, 96, 71, 1, k.skin * 0.75f, 0.7f);
    c.line(72, 77, 94, 76, 1, k.skin * 0.78f, 0.6f);
    // Long beard and moustache.
    c.paintFn(
        50, 105, 116, 200,
        [](float x, float y) {
            // Half the beard's width, from 32 at y = 110 to about 5.5 at y = 200. The cosine below
            // sets its upper edge, which is lowest in the middle, at 118, and climbs toward the
            // cheeks.
            float w = 28 * (1 - (y - 110) / 95) + 4;
            return (std::fabs(x - 83 - 0.05f * (y - 110)) < w &&
                    y > 112 + 6 * std::cos((x - 83) / 10))
                       ? 1.0f
                       : 0.0f;
        },
        [&](float x, float y) {
            // The noise is stretched, changing twelve times faster across than down, which turns
            // it into long upright strands.
            float strand = fbm(x / 2.5f, y / 30, 22, 3);
            return k.hair * (0.86f + 0.14f * strand) * (1.0f - 0.15f * (x - 60) / 50);
        });
    c.ellipse(76, 114, 9, 4, k.hair);
    c.ellipse(90, 114, 9, 4, k.hair * 0.92f);
    // Round spectacles.
    for (int s = -1; s <= 1; s += 2) {
        // These numbers match the eyes that face computes from this Look: 0.4 * 28 = 11.2 to each
        // side and 96 + 0.08 * 38 = 99.04 down. If the head's size or height changes, the
        // spectacles and their bridge must be moved by hand.
        float x = 83 + s * 11.0f, y = 99;
        c.paint(static_cast<int>(x - 9), static_cast<int>(y - 9), static_cast<int>(x + 9),
                static_cast<int>(y + 9), hex(0xb89040), [&](float px, float py) {
                    float d = ell(px, py, x, y, 7.5f, 7.5f);
                    // Keeps a ring between about 6.4 and 7.5 pixels from the centre, a rim roughly
                    // one pixel thick.
                    return d <= 1 && d >= 0.72f ? 1.0f : 0.0f;
                });
        c.glow(x - 2, y - 2, 5, hex(0xffffff) * 0.2f, 2);
    }
    c.line(79, 98, 87, 98, 1.2f, hex(0xb89040));
    frame(c);
    return c;
}

Canvas child() {
    Look k = look("child", hex(0x3a2a20), hex(0xa8d0e0), hex(0xe8d8b0), 30, 33, 112);
    k.child = true;
    Canvas c(166, 230);
    background(c, k, 3);
    palm(c, 31, 140, 200, 130, hex(0x7a6040), hex(0x5a8a50));
    // Neck before body here, unlike the other portraits, so the cloth and collar close over the
    // throat.
    neck(c, k);
    body(c, k, 66, 240);
    c.ellipse(83, 158, 18, 6, k.trim);  // collar
    face(c, k, 0.0f, true, 1.0f);
    // Short, messy hair with a fringe.
    c.paint(40, 60, 126, 112, k.hair, [](float x, float y) {
        bool cap = ell(x, y, 83, 100, 33, 31) <= 1 &&
                   y < 95 + 5 * std::sin(x * 0.7f) - (std::fabs(x - 83) > 26 ? -14 : 0);
        return cap ? 1.0f : 0.0f;
    });
    for (int i = 0; i < 7; ++i)
        c.line(60 + i * 8.0f, 80, 57 + i * 8.0f, 93 + (i % 2) * 3.0f, 3, k.hair);
    c.line(83, 70, 90, 62, 2, k.hair);
    c.glow(70, 78, 12, hex(0xffffff) * 0.08f, 2);
    frame(c);
    return c;
}

Canvas womanInBlue() {
    // The table knows the woman in blue under the id "mother".
    Look k = look("mother", hex(0x3a5a8a), hex(0x2a3a6a), hex(0x0e1430), 27, 36, 100);
    Canvas c(166, 230);
    background(c, k, 4);
    stars(c, 41, 40, 120, 0.8f);
    // Long dark hair behind, falling past the shoulders.
    c.paintFn(
        40, 60, 126, 229,
        [](float x, float y) {
            return (std::fabs(x - 83) < 36 - (y > 150 ? (y - 150) * 0.1f : 0) && y > 70) ? 1.0f
                                                                                         : 0.0f;
        },
        [&](float x, float y) { return k.hair * (0.9f + 0.3f * std::sin(x * 0.6f + y * 0.02f)); });
    body(c, k, 70);
    neck(c, k);
    face(c, k, 0.4f);
    c.paint(55, 60, 111, 100, k.hair, [](float x, float y) {
        // The hairline is highest in the middle, at y = 84, and drops to 92 at 30 pixels either
        // side, like a centre parting.
        return (ell(x, y, 83, 92, 30, 26) <= 1 && y < 84 + 8 * std::fabs(x - 83) / 30) ? 1.0f
                                                                                       : 0.0f;
    });
    // Blue veil over the head and shoulders, with a gold hem.
    c.paintFn(
        26, 40, 140, 229,
        [](float x, float y) {
            // The veil joins an ellipse over the head to a drape that widens by 0.3 pixels per row
            // below y = 120. The paint box ends 57 pixels from the middle, a width reached at y =
            // 160, so from there the sides fall straight.
            bool outer = ell(x, y, 83, 104, 45, 60) <= 1 ||
                         (y > 120 && std::fabs(x - 83) < 45 + (y - 120) * 0.3f);
            bool inner = ell(x, y, 83, 106, 32, 50) <= 1 && y < 170;
            return outer && !inner ? 1.0f : 0.0f;
        },
        [&](float x, float y) {
            return k.cloth *
                   (1.15f - 0.35f * (x - 30) / 110 + 0.06f * std::sin(x * 0.3f + y * 0.1f));
        });
    c.paint(26, 40, 140, 229, k.trim, [](float x, float y) {
        // Same centre and radii as the veil's opening above; change them together or the gold hem
        // leaves the edge. The band from 1 to 1.05 is about a pixel wide, and the limits on y keep
        // it to the lower part of the opening.
        float d = ell(x, y, 83, 106, 32, 50);
        return (d > 1 && d < 1.05f && y < 165 && y > 120) ? 1.0f : 0.0f;
    });
    c.disc(56, 118, 2.2f, k.trim);  // earring
    c.ellipse(83, 128, 4, 1.5f, hex(0xb0605a), 0.6f);
    frame(c);
    return c;
}

Canvas guardian() {
    Look k = look("guardian", hex(0x6a4a2a), hex(0xd89a6a), hex(0x5a2a2a), 28, 36, 98);
    Canvas c(166, 230);
    background(c, k, 5);
    for (float x : {20.0f, 140.0f})
        wall(c, x - 10, 30, x + 10, 229, hex(0x9a7a60), static_cast<std::uint32_t>(x), 0.2f, 0.4f);
    // Painted before the body, so the shoulder covers the shaft where they overlap.
    c.line(140, 0, 150, 229, 3, hex(0x5a3a24));  // spear
    c.polygon({{136, 0}, {146, 0}, {141, 22}}, hex(0xc8c0b0));
    body(c, k, 80);
    // Bronze shoulder plates.
    for (int s = -1; s <= 1; s += 2)
        c.paintFn(
            0, 160, 165, 229,
            [s](float x, float y) {
                return ell(x, y, 83 + s * 52.0f, 190, 30, 20) <= 1 ? 1.0f : 0.0f;
            },
            [&](float x, float) { return k.trim * (1.1f - 0.3f * (x - 30) / 110); });
    neck(c, k);
    face(c, k, 0.45f, false);
    // Indigo head wrap and a veil over the lower face: only the eyes are seen.
    c.paintFn(
        40, 50, 126, 100,
        [](float x, float y) { return (ell(x, y, 83, 96, 34, 42) <= 1 && y < 88) ? 1.0f : 0.0f; },
        [&](float x, float y) { return k.hair * (1.3f + 0.25f * std::sin(y * 0.8f - x * 0.15f)); });
    c.paintFn(
        40, 104, 126, 178,
        [](float x, float y) {
            return (ell(x, y, 83, 110, 33, 44) <= 1 && y > 108) ||
                           (std::fabs(x - 83) < 20 && y > 108 && y < 178)
                       ? 1.0f
                       : 0.0f;
        },
        [&](float x, float y) {
            return k.hair * (1.4f + 0.2f * std::sin(y * 0.6f + x * 0.1f) - 0.4f * (x - 50) / 70);
        });
    c.disc(83, 70, 4, k.trim);  // a brooch on the wrap
    frame(c);
    return c;
}

}  // namespace

Canvas drawPortrait(int n) {
    switch (n) {
        case 0: {
            Canvas c(96, 142);
            sky(c, {{0, hex(0xd8c8a8)}, {1, hex(0x8a7060)}}, 142);
            c.ellipse(48, 52, 17, 21, hex(0x2a2220));
            // The shoulders are centred below the 142-pixel canvas, so only their arc shows, from
            // y = 94. The head ends at 73, and the rectangle bridges the gap as a neck.
            c.ellipse(48, 150, 42, 56, hex(0x2a2220));
            c.rect(42, 68, 54, 100, hex(0x2a2220));
            c.vignette(0.4f);
            return c;
        }
        case 1:
            return traveller();
        case 2:
            return librarian();
        case 3:
            return child();
        case 4:
            return womanInBlue();
        // Takes 5 and also any number outside 0 to 4, so an unknown number yields the guardian and
        // not an error.
        default:
            return guardian();
    }
}

}  // namespace assetgen
