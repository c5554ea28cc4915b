// Portraits of the five people one talks to, and the unused silhouette CH000.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {

Canvas drawPortrait(int n) {
    if (n == 0) {
        Canvas c(96, 142, hex(0xd8d0c0));
        c.ellipse(48, 50, 20, 24, hex(0x2a2420));
        c.ellipse(48, 130, 40, 40, hex(0x2a2420));
        return c;
    }
    Canvas c(166, 230, hex(0x2a2430));
    c.ellipse(83, 90, 36, 44, hex(0xd8a880));
    c.ellipse(83, 220, 70, 60, hex(0x5a4a6a));
    return c;
}

}  // namespace assetgen
