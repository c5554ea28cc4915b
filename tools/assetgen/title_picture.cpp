// SPDX-License-Identifier: MIT
// The tall title picture, read from the bottom up as the narration goes on: the pale glow low
// over the dunes before dawn (light enough under black captions), rising into the starry night
// that is still overhead, with a moon at the top (dark under white captions).
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {

Canvas drawTitle() {
    Canvas c(600, 2000);
    sky(c,
        {{0, hex(0x02040f)},
         {0.3f, hex(0x0a1030)},
         {0.55f, hex(0x1e2a5a)},
         {0.72f, hex(0x5a5288)},
         {0.84f, hex(0xc890a8)},
         {0.92f, hex(0xf6cfb4)},
         {1, hex(0xfff0dc)}},
        1900);
    // The Milky Way and the moon keep to the right, clear of where the last (white) captions stand.
    milkyWay(c, 5004, 200, 900, 640, 40, 70);
    // Stars thin out as the sky brightens toward the horizon.
    stars(c, 5001, 1600, 1250, 1.0f);
    moon(c, 520, 250, 24, hex(0xf6f2e4), hex(0x9ab0e8));
    clouds(c, 5005, 1450, 1760, hex(0xffd8c0), hex(0xa890b0), 0.45f, 6);
    // Distant dunes blue with evening, nearer ones pale and warm so black text still reads.
    dunes(c, 5002, 1870, 40, 220, hex(0xe8c0b0), hex(0xb898a8), -1, 0.3f);
    haze(c, 1868, 12, hex(0xffe6d0), 0.5f);
    dunes(c, 5003, 1950, 60, 300, hex(0xfad8b4), hex(0xd0a8a0), -1, 0.6f);
    dunes(c, 5006, 2010, 50, 420, hex(0xfde0bc), hex(0xd8b0a4), -1, 0.6f);
    walker(c, 470, 1933, 22, hex(0x6a4a5a));
    grain(c, 5007, 0.015f);
    return c;
}

}  // namespace assetgen
