// The tall title picture: dunes at dusk at the bottom, rising into a starry night with a moon.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {

Canvas drawTitle() {
    Canvas c(600, 2000);
    sky(c, {{0, hex(0x03051a)}, {0.45f, hex(0x141e48)}, {0.7f, hex(0x4a4478)}, {0.86f, hex(0xd8a0a0)},
            {0.93f, hex(0xf8d8b4)}, {1, hex(0xfff0d8)}},
        1880);
    stars(c, 5001, 1400, 1300, 1.0f);
    moon(c, 460, 150, 34, hex(0xf6f2e4), hex(0x9ab0e8));
    dunes(c, 5002, 1900, 60, 260, hex(0xf6d4a8), hex(0xc89a8a), -1);
    dunes(c, 5003, 1990, 50, 340, hex(0xfadcb0), hex(0xd0a090), -1);
    return c;
}

}  // namespace assetgen
