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
// Compressed with a small deflate of our own (fixed Huffman codes), so no zlib is needed.
void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb);
// The same with 3 (RGB) or 4 (RGBA, not premultiplied) bytes per pixel.
void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& pixels,
              int channels);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
