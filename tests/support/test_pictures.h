// SPDX-License-Identifier: MIT
// Test support: pictures whose every pixel differs from its neighbours, so that a pixel drawn
// from the wrong place shows.
#pragma once
#include <memory>

#include "platform/picture.h"

namespace testsupport {

// A w x h picture of a colour pattern; the bottom row holds the key colour (255, 0, 255) in
// its first pixel, the picture's key, and then every `keyEvery` pixels (0: only the first).
inline plat::PicturePtr patternPicture(int w, int h, plat::Picture::Kind kind, int keyEvery = 0) {
    auto p = std::make_shared<plat::Picture>();
    p->width = w;
    p->height = h;
    p->kind = kind;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->pixels.push_back(plat::rgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    for (int x = 0; x < w; x += keyEvery > 0 ? keyEvery : w)
        p->pixels[static_cast<std::size_t>(h - 1) * w + x] = plat::rgb(255, 0, 255);
    return p;
}

}  // namespace testsupport
