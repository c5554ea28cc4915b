// SPDX-License-Identifier: MIT
// Decoded pictures: 32-bit pixels, and the JPEG and BMP decoders that make them.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat {

// 0xAARRGGBB; pictures decoded from files are fully opaque.
using Pixel = std::uint32_t;

inline constexpr Pixel rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | static_cast<Pixel>(b);
}

struct Picture {
    enum class Kind { Bitmap, Jpeg };
    int width = 0;
    int height = 0;
    Kind kind = Kind::Bitmap;
    std::vector<Pixel> pixels;  // row-major, top row first

    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The colour that a transparent control does not draw: the bottom-left pixel.
    Pixel keyColour() const { return height > 0 && width > 0 ? at(0, height - 1) : 0; }
};

using PicturePtr = std::shared_ptr<const Picture>;

// The one pixel budget of a decoded picture, whatever its kind: a few bytes of header can claim
// a picture of any size, which would take a gigabyte and seconds to fill in. The game's largest
// picture has 1.2 million pixels.
inline constexpr std::uint64_t kMaxPicturePixels = 4096 * 4096;

// Decoders; both throw plat::Error naming `what` (a file or resource) when the data is not a
// picture they can read, or one past the pixel budget (naming the budget).
PicturePtr decodeJpeg(std::span<const unsigned char> data, const std::string& what);
PicturePtr decodeBmp(std::span<const unsigned char> data, const std::string& what);

}  // namespace plat
