// Writing a picture as a PNG file (for screenshots and the contact sheet).
#pragma once
#include <string>

#include "platform/picture.h"

namespace plat {

// Writes `pic` as an 8-bit RGB PNG; throws plat::Error naming the file when it cannot.
void writePng(const Picture& pic, const std::string& path);

}  // namespace plat
