// Keyed bitmaps: the people standing in places, the book altar, the exit arrows, the command frame.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "sprite.h"

namespace assetgen {

const Rgb kWhite{1, 1, 1};
const Rgb kArrowKey{79 / 255.0f, 105 / 255.0f, 77 / 255.0f};

std::vector<std::uint8_t> drawPerson(int, int w, int h) {
    Sprite s(w, h, 4, hex(0x201810));
    float W = w * 4.0f, H = h * 4.0f;
    s.ellipse(W / 2, H * 0.1f, W * 0.18f + 1, H * 0.08f + 1, hex(0xc89070));
    s.polygon({{W * 0.3f, H * 0.18f}, {W * 0.7f, H * 0.18f}, {W * 0.85f, H * 0.97f}, {W * 0.15f, H * 0.97f}},
              hex(0x6a5a8a));
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawBookAltar(int w, int h) {
    Sprite s(w, h, 2, hex(0x3a2a1a));
    s.polygon({{20, 110}, {816, 110}, {800, 170}, {36, 170}}, hex(0x9a8a70));
    s.polygon({{340, 60}, {496, 60}, {500, 110}, {336, 110}}, hex(0xe8d8b0));
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawArrow(char dir, bool hover, int w, int h) {
    Sprite s(w, h, 4, hex(0x3a2a10));
    float W = w * 4.0f, H = h * 4.0f;
    Rgb col = hover ? hex(0xffe8a0) : hex(0xd8b060);
    std::vector<std::pair<float, float>> p;
    if (dir == 'U') p = {{W / 2, 4}, {W - 8, H - 6}, {8, H - 6}};
    else if (dir == 'D') p = {{8, 6}, {W - 8, 6}, {W / 2, H - 4}};
    else if (dir == 'L') p = {{4, H / 2}, {W - 6, 8}, {W - 6, H - 8}};
    else p = {{6, 8}, {W - 4, H / 2}, {6, H - 8}};
    s.polygon(p, col);
    return s.flatten(kArrowKey);
}

std::vector<std::uint8_t> drawCommandFrame(int w, int h) {
    Sprite s(w, h, 1, hex(0x5a4630));
    Rgb gold = hex(0x8a6a3a);
    s.paint(0, 0, static_cast<float>(w), 25,
            [](float x, float y) { return (x < 2 || x > 94 || y < 2 || y > 23) ? 1.0f : 0.0f; }, gold);
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawMainIcon(int w, int h) {
    Canvas c(w, h, hex(0x1a2248));
    c.disc(w * 0.65f, h * 0.3f, w * 0.14f, hex(0xf4f0e0));
    c.below([h](float x) { return h * 0.7f - 8 * std::sin(x * 0.1f); }, hex(0xe0a870));
    return c.toBytesExact();
}

}  // namespace assetgen
