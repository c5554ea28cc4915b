// The five backgrounds that scripts set: night sky, candle-lit room, rain on water, an old page, sunset.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {

Canvas drawScriptBackground(int n) {
    Canvas c(600, 360);
    switch (n) {
        case 901:
            sky(c, {{0, hex(0x04061a)}, {1, hex(0x1a2650)}}, 360);
            stars(c, 9011, 500, 360);
            break;
        case 902:
            sky(c, {{0, hex(0x1a0e08)}, {1, hex(0x4a2a18)}}, 360);
            c.glow(300, 200, 260, hex(0xffa040) * 0.5f, 2);
            break;
        case 903:
            sky(c, {{0, hex(0x3a4650)}, {1, hex(0x6a7a84)}}, 360);
            break;
        case 904:
            sky(c, {{0, hex(0xe8d4a8)}, {1, hex(0xd8bc88)}}, 360);
            break;
        default:
            sky(c, {{0, hex(0x3a2a5a)}, {0.6f, hex(0xe0704a)}, {1, hex(0xffc070)}}, 240);
            sun(c, 300, 236, 20, hex(0xfff0c0), hex(0xff8040), 300);
            c.below([](float) { return 240.0f; }, hex(0x3a2030));
            break;
    }
    c.vignette(0.3f);
    return c;
}

}  // namespace assetgen
