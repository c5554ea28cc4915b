// SPDX-License-Identifier: MIT
// Writers for the picture formats the game and the docs use: JPEG, 24-bit BMP and PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// rgb holds w*h*3 bytes, rows from the top. Each writer throws std::runtime_error naming the path.
void writeJpeg(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb,
               int quality);
void writeBmp(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb);
// An 8-bit PNG through libpng: `pixels` holds w*h*channels bytes, rows from the top, channels
// 3 (RGB) or 4 (RGB and alpha, for pictures with transparency).
void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& pixels,
              int channels = 3);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
