// SPDX-License-Identifier: MIT
// Pictures as PNG files, through libpng: screenshots, the thumbnails of the saves, the menu
// icon and the asset generator's pictures.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace plat {

// The bytes of a compressed 8-bit PNG file of `width` x `height` pixels: `pixels` holds the rows
// from the top, each pixel `channels` bytes, 3 (RGB) or 4 (RGB and alpha). Throws plat::Error
// when the sizes disagree or libpng refuses.
std::vector<unsigned char> encodePng(std::span<const unsigned char> pixels, int width, int height,
                                     int channels);
// `pic` as an 8-bit RGB PNG file (the game's pictures are opaque).
std::vector<unsigned char> encodePng(const Picture& pic);

// Reads any valid PNG (palette, grey, alpha, 16-bit, interlaced) as an opaque picture, whatever
// has alpha laid over black. Throws plat::Error naming `what` for data that is damaged or not a
// PNG, and for a picture past the pixel budget (naming the budget).
PicturePtr decodePng(std::span<const unsigned char> data, const std::string& what);

// Writes `pic` as an 8-bit RGB PNG; throws plat::Error naming the file when it cannot.
void writePng(const Picture& pic, const std::string& path);

}  // namespace plat
