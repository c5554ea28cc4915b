// Pictures as PNG files: screenshots, the contact sheet and the thumbnails of the saves.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace plat {

// `pic` as the bytes of an 8-bit RGB PNG file.
std::vector<unsigned char> encodePng(const Picture& pic);

// Reads back a PNG as encodePng writes it (8-bit RGB, stored deflate blocks): the thumbnails the
// game keeps. Throws plat::Error naming `what` for anything else or anything damaged.
PicturePtr decodePng(std::span<const unsigned char> data, const std::string& what);

// Writes `pic` as an 8-bit RGB PNG; throws plat::Error naming the file when it cannot.
void writePng(const Picture& pic, const std::string& path);

}  // namespace plat
