// Device-independent bitmap decoding: uncompressed 24- and 32-bit, and 8-bit (and lower) with
// a palette; bottom-up or top-down.
#include <cstdint>

#include "platform/error.h"
#include "platform/picture.h"

namespace plat {

namespace {
std::uint32_t le32(std::span<const unsigned char> d, std::size_t i) {
    return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | static_cast<std::uint32_t>(d[i + 3]) << 24;
}
std::uint16_t le16(std::span<const unsigned char> d, std::size_t i) {
    return static_cast<std::uint16_t>(d[i] | d[i + 1] << 8);
}
}  // namespace

PicturePtr decodeBmp(std::span<const unsigned char> d, const std::string& what) {
    auto bad = [&](const std::string& why) { return Error("Invalid bitmap picture in " + what + ": " + why); };
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') throw bad("not a BMP file");
    std::uint32_t dataOffset = le32(d, 10);
    std::uint32_t headerSize = le32(d, 14);
    if (headerSize < 40 || 14 + static_cast<std::size_t>(headerSize) > d.size()) throw bad("unsupported header");
    auto width = static_cast<std::int32_t>(le32(d, 18));
    auto height = static_cast<std::int32_t>(le32(d, 22));
    int bpp = le16(d, 28);
    std::uint32_t compression = le32(d, 30);
    bool topDown = height < 0;
    // The most negative height has no positive twin: it is refused as a bad size below.
    if (topDown) height = height == INT32_MIN ? 0 : -height;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) throw bad("bad size");
    if (compression != 0 && !(compression == 3 && bpp == 32)) throw bad("compressed bitmaps are not supported");
    if (bpp != 24 && bpp != 32 && bpp != 8 && bpp != 4 && bpp != 1) throw bad(std::to_string(bpp) + " bits per pixel");

    std::vector<Pixel> palette;
    if (bpp <= 8) {
        std::uint32_t colours = le32(d, 46);
        if (colours == 0) colours = 1u << bpp;
        std::size_t palStart = 14 + headerSize;
        if (colours > 256 || palStart + colours * 4 > d.size()) throw bad("palette cut short");
        for (std::uint32_t i = 0; i < colours; ++i)
            palette.push_back(rgb(d[palStart + i * 4 + 2], d[palStart + i * 4 + 1], d[palStart + i * 4]));
    }
    std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    if (dataOffset > d.size() || stride * height > d.size() - dataOffset) throw bad("pixel data cut short");

    auto pic = std::make_shared<Picture>();
    pic->kind = Picture::Kind::Bitmap;
    pic->width = width;
    pic->height = height;
    pic->pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = d.data() + dataOffset + stride * (topDown ? y : height - 1 - y);
        Pixel* out = &pic->pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            if (bpp == 24) {
                out[x] = rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            } else if (bpp == 32) {
                out[x] = rgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
            } else {
                int perByte = 8 / bpp;
                int shift = (perByte - 1 - x % perByte) * bpp;
                unsigned index = (row[x / perByte] >> shift) & ((1u << bpp) - 1);
                out[x] = index < palette.size() ? palette[index] : rgb(0, 0, 0);
            }
        }
    }
    return pic;
}

}  // namespace plat
