// SPDX-License-Identifier: MIT
// PNG through libpng's simplified interface: it keeps its own error handling (no jump crosses
// our code) and puts errors and warnings in the image's message instead of on standard error.
#include "platform/png.h"

#include <png.h>

#include <bit>
#include <fstream>

#include "cli/i18n.h"
#include "platform/error.h"

namespace plat {

// Pictures are read straight into the Pixel array as bytes B, G, R, A.
static_assert(std::endian::native == std::endian::little);

namespace {

// Frees what libpng holds for an image, whichever way the reading or writing ends.
struct Image {
    png_image image{};
    Image() { image.version = PNG_IMAGE_VERSION; }
    ~Image() { png_image_free(&image); }
    std::string message() const { return image.message[0] ? image.message : "unknown error"; }
};

}  // namespace

std::vector<unsigned char> encodePng(std::span<const unsigned char> pixels, int width, int height,
                                     int channels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels))
        throw Error("Cannot write a PNG of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels of " + std::to_string(channels) +
                    " channels from " + std::to_string(pixels.size()) + " bytes.");
    Image png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Written once into a buffer of the largest size it can take.
    std::vector<unsigned char> out(PNG_IMAGE_PNG_SIZE_MAX(png.image));
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw Error("Cannot write a PNG: " + png.message());
    out.resize(size);
    return out;
}

std::vector<unsigned char> encodePng(const Picture& pic) {
    std::vector<unsigned char> rgb;
    rgb.reserve(pic.pixels.size() * 3);
    for (Pixel p : pic.pixels) {
        rgb.push_back(static_cast<unsigned char>(p >> 16));
        rgb.push_back(static_cast<unsigned char>(p >> 8));
        rgb.push_back(static_cast<unsigned char>(p));
    }
    return encodePng(rgb, pic.width, pic.height, 3);
}

PicturePtr decodePng(std::span<const unsigned char> data, const std::string& what) {
    Image png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size()))
        throw Error(what + ": " +
                    cli::fmt(_("not a PNG picture this game can read (%s)"), png.message().c_str()));
    const std::uint64_t pixels = std::uint64_t{png.image.width} * png.image.height;
    if (pixels > kMaxPicturePixels)
        throw Error(what + ": " +
                    cli::fmt(_("the picture is too large (%s x %s pixels; the limit is %s pixels)"),
                             std::to_string(png.image.width).c_str(),
                             std::to_string(png.image.height).c_str(),
                             std::to_string(kMaxPicturePixels).c_str()));
    // A 16-bit picture that does not say otherwise holds sRGB values like an 8-bit one, as the
    // tools that write them mean it.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.image.format = PNG_FORMAT_BGRA;
    auto pic = std::make_shared<Picture>();
    pic->width = static_cast<int>(png.image.width);
    pic->height = static_cast<int>(png.image.height);
    pic->pixels.resize(static_cast<std::size_t>(pixels));
    if (!png_image_finish_read(&png.image, nullptr, pic->pixels.data(), 0, nullptr))
        throw Error(what + ": " + cli::fmt(_("a damaged PNG picture (%s)"), png.message().c_str()));
    // Alpha laid over black; the game's pictures are opaque.
    for (Pixel& p : pic->pixels) {
        const Pixel a = p >> 24;
        const auto over = [a](Pixel c) { return (c * a + 127) / 255; };
        p = rgb(static_cast<int>(over(p >> 16 & 0xFF)), static_cast<int>(over(p >> 8 & 0xFF)),
                static_cast<int>(over(p & 0xFF)));
    }
    return pic;
}

void writePng(const Picture& pic, const std::string& path) {
    const std::vector<unsigned char> out = encodePng(pic);
    std::ofstream f(path, std::ios::binary);
    if (!f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size())))
        throw Error(cli::fmt(_("Cannot write %s"), path.c_str()));
}

}  // namespace plat
