// Chapter pictures: the walk through sand (101-108), memories (201-208) and going on (301-306).
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {

Canvas drawWalk(int n) {
    Canvas c(600, 360);
    std::uint32_t s = static_cast<std::uint32_t>(n) * 7;
    sky(c, {{0, hex(0x3a6aa0)}, {1, hex(0xf0d4a0)}}, 200);
    dunes(c, s, 230, 40, 220, hex(0xf0c08a), hex(0x9a6a58), 1);
    dunes(c, s + 1, 320, 60, 320, hex(0xf4c890), hex(0x8a5a50), 1);
    c.vignette(0.3f);
    return c;
}

Canvas drawMemory(int n) {
    Canvas c(600, 360);
    std::uint32_t s = static_cast<std::uint32_t>(n) * 7;
    sky(c, {{0, hex(0xd8d0e4)}, {1, hex(0xf4ece0)}}, 360);
    clouds(c, s, 0, 360, hex(0xffffff), hex(0xc0b8d0), 0.5f, 2);
    c.vignette(0.3f, hex(0xb8b0c8));
    return c;
}

Canvas drawGoingOn(int n) {
    Canvas c(600, 360);
    std::uint32_t s = static_cast<std::uint32_t>(n) * 7;
    sky(c, {{0, hex(0x243a6a)}, {1, hex(0xf0b888)}}, 200);
    dunes(c, s, 240, 40, 260, hex(0xe8b486), hex(0x7a5262), -1);
    c.vignette(0.3f);
    return c;
}

}  // namespace assetgen
