// SPDX-License-Identifier: MIT
// Keyed bitmaps: the exit arrows and the command frame; and the window icon.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "sprite.h"

namespace assetgen {

const Rgb kWhite{1, 1, 1};
const Rgb kArrowKey{79 / 255.0f, 105 / 255.0f, 77 / 255.0f};

std::vector<std::uint8_t> drawArrow(char dir, bool hover, int w, int h) {
    // A gilded chevron with a dark rim; the hover picture glows brighter.
    const int k = 4;
    Sprite s(w, h, k, hex(0x2a1e0c));
    bool vertical = dir == 'U' || dir == 'D';
    float L = static_cast<float>((vertical ? w : h) * k),
          T = static_cast<float>((vertical ? h : w) * k);
    auto pt = [&](float along, float across) {
        // along: 0..L over the long side; across: 0 (tip side) .. T
        float a = along, b = across;
        switch (dir) {
            case 'U':
                return std::pair<float, float>{a, b};
            case 'D':
                return std::pair<float, float>{a, T - b};
            case 'L':
                return std::pair<float, float>{b, a};
            default:
                return std::pair<float, float>{T - b, a};
        }
    };
    Rgb base = hover ? hex(0xfff0b0) : hex(0xd8b060), deep = hover ? hex(0xf0c060) : hex(0x9a7030);
    s.polygon({pt(L / 2, 3), pt(L - 6, T - 6), pt(L / 2 + 0, T - 22), pt(6, T - 6)}, deep);
    s.polygon({pt(L / 2, 10), pt(L - 18, T - 10), pt(L / 2, T - 24), pt(18, T - 10)}, base);
    s.tint([&](float x, float y, Rgb p) {
        float u = vertical ? y / T : x / T;
        if (dir == 'D' || dir == 'R') u = 1 - u;
        return p * (1.15f - 0.35f * u);
    });
    return s.flatten(kArrowKey);
}

std::vector<std::uint8_t> drawCommandFrame(int w, int h) {
    // A thin double line of old gold with small corner studs around the 96 x 25 button; the
    // inside stays white (see-through) so the button's own white face shows.
    Sprite s(w, h, 1, hex(0x4a3820));
    const float bw = static_cast<float>(w), bh = 25;
    Rgb gold = hex(0xa07a3a), light = hex(0xd8b468);
    s.paint(
        0, 0, bw, bh,
        [&](float x, float y) {
            return (x < 1 || x >= bw - 1 || y < 1 || y >= bh - 1) ? 1.0f : 0.0f;
        },
        gold);
    s.paint(
        0, 0, bw, bh,
        [&](float x, float y) {
            bool ring = (x >= 2 && x < 3 && y >= 2 && y < bh - 2) ||
                        (x >= bw - 3 && x < bw - 2 && y >= 2 && y < bh - 2) ||
                        (y >= 2 && y < 3 && x >= 2 && x < bw - 2) ||
                        (y >= bh - 3 && y < bh - 2 && x >= 2 && x < bw - 2);
            return ring ? 1.0f : 0.0f;
        },
        light);
    for (auto [cx, cy] : std::vector<std::pair<float, float>>{
             {2.5f, 2.5f}, {bw - 2.5f, 2.5f}, {2.5f, bh - 2.5f}, {bw - 2.5f, bh - 2.5f}})
        s.paint(
            cx - 3, cy - 3, cx + 3, cy + 3,
            [=](float x, float y) {
                return std::fabs(x - cx) + std::fabs(y - cy) <= 2.6f ? 1.0f : 0.0f;
            },
            light);
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawMainIcon(int w, int h) {
    // The book under a crescent moon over a dune.
    Canvas c(w, h);
    c.shade([&](float, float y, Rgb) { return mix(hex(0x0e1438), hex(0x4a3a6a), y / h); });
    c.glow(w * 0.7f, h * 0.28f, w * 0.4f, hex(0x8ea8e0) * 0.3f, 2);
    c.disc(w * 0.7f, h * 0.28f, w * 0.14f, hex(0xf6f2e4));
    c.disc(w * 0.76f, h * 0.24f, w * 0.12f, hex(0x1a1e48));
    c.below([&](float x) { return h * 0.72f - h * 0.1f * std::sin(x / w * 3.0f); }, hex(0xe0a870));
    c.polygon({{w * 0.18f, h * 0.7f},
               {w * 0.5f, h * 0.62f},
               {w * 0.5f, h * 0.8f},
               {w * 0.18f, h * 0.86f}},
              hex(0xf4e8cc));
    c.polygon({{w * 0.82f, h * 0.7f},
               {w * 0.5f, h * 0.62f},
               {w * 0.5f, h * 0.8f},
               {w * 0.82f, h * 0.86f}},
              hex(0xe8d8b4));
    c.line(w * 0.5f, h * 0.62f, w * 0.5f, h * 0.8f, 1, hex(0x8a6a4a));
    return c.toBytesExact();
}

}  // namespace assetgen
