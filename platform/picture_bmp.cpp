// SPDX-License-Identifier: MIT
// Device-independent bitmap decoding through SDL's BMP reader: 1-, 2-, 4- and 8-bit palettes,
// RLE4 and RLE8, 16-bit (555, or any masks such as 565), 24-bit, and 32-bit with or without
// masks and alpha; bottom-up or top-down; the OS/2 header and every Windows header up to V5.
//
// The header is checked here first, so that a hostile one is refused before SDL allocates
// anything for it. Alpha is not used: pictures from files are opaque, and a transparent
// control leaves out the bottom-left pixel's colour instead.
#include <SDL.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cli/i18n.h"
#include "platform/error.h"
#include "platform/picture.h"

namespace plat {

namespace {

// Compression values of the Windows bitmap header.
enum : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitfields = 6,
};

// Per side, as any bitmap the game could show; and in all for a compressed one, whose file
// size says nothing of the picture's (the same limit as for JPEG pictures).
constexpr std::int64_t kMaxSide = 16384;

std::uint32_t le32(std::span<const unsigned char> d, std::size_t i) {
    return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | static_cast<std::uint32_t>(d[i + 3]) << 24;
}
std::uint16_t le16(std::span<const unsigned char> d, std::size_t i) {
    return static_cast<std::uint16_t>(d[i] | d[i + 1] << 8);
}

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // positive; topDown says which row comes first
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kRgb;
};

// What the file says of itself, or the reason it cannot be read.
Header readHeader(std::span<const unsigned char> d,
                  const std::function<Error(const std::string&)>& bad) {
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') throw bad(_("not a BMP file"));
    if (d.size() > static_cast<std::size_t>(INT_MAX)) throw bad(_("too large"));
    const std::uint32_t headerSize = le32(d, 14);
    Header h;
    if (headerSize == 12) {  // OS/2 1.x: 16-bit sizes, never compressed
        h.width = le16(d, 18);
        h.height = le16(d, 20);
        h.bpp = le16(d, 24);
    } else if (headerSize >= 40 && 14 + static_cast<std::uint64_t>(headerSize) <= d.size()) {
        h.width = static_cast<std::int32_t>(le32(d, 18));
        h.height = static_cast<std::int32_t>(le32(d, 22));
        h.bpp = le16(d, 28);
        h.compression = le32(d, 30);
        // OS/2 2.x gives 3 and 4 other meanings (Huffman, RLE24), which nothing here reads.
        if (headerSize == 64 && h.compression > kRle4)
            throw bad(_("OS/2 compressed bitmaps are not supported"));
    } else {
        throw bad(_("unsupported header"));
    }
    h.topDown = h.height < 0;
    if (h.topDown) h.height = -h.height;
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide)
        throw bad(cli::fmt(_("bad size (%lld x %lld)"), static_cast<long long>(h.width),
                           static_cast<long long>(h.height)));
    if (static_cast<std::uint64_t>(h.width * h.height) > kMaxPicturePixels)
        throw bad(cli::fmt(_("too large (%lld x %lld; the limit is %s pixels)"),
                           static_cast<long long>(h.width), static_cast<long long>(h.height),
                           std::to_string(kMaxPicturePixels).c_str()));
    if (h.bpp != 1 && h.bpp != 2 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 &&
        h.bpp != 32)
        throw bad(cli::fmt(_("%d bits per pixel"), static_cast<int>(h.bpp)));

    switch (h.compression) {
        case kRgb:
            break;
        case kRle8:
        case kRle4:
            if (h.bpp != (h.compression == kRle8 ? 8 : 4))
                throw bad(h.compression == kRle8 ? _("RLE8 needs 8 bits per pixel")
                                                 : _("RLE4 needs 4 bits per pixel"));
            // Run-length data is bottom-up by definition.
            if (h.topDown) throw bad(_("a run-length compressed bitmap cannot be top-down"));
            return h;
        case kBitfields:
            if (h.bpp != 16 && h.bpp != 32)
                throw bad(cli::fmt(_("bit masks with %d bits per pixel"), static_cast<int>(h.bpp)));
            // A plain header keeps the three masks just after it.
            if (headerSize < 52 && 14 + static_cast<std::uint64_t>(headerSize) + 12 > d.size())
                throw bad(_("colour masks cut short"));
            break;
        case kJpeg:
        case kPng:
            throw bad(_("a JPEG or PNG inside a bitmap is not supported"));
        case kAlphaBitfields:
            throw bad(_("alpha bit masks in the compression field are not supported"));
        default:
            throw bad(cli::fmt(_("unknown compression %s"), std::to_string(h.compression).c_str()));
    }
    // Uncompressed rows take a known room, which must all be there.
    const std::uint64_t dataOffset = le32(d, 10);
    const std::uint64_t stride = ((static_cast<std::uint64_t>(h.width) * h.bpp + 31) / 32) * 4;
    if (dataOffset > d.size() ||
        stride * static_cast<std::uint64_t>(h.height) > d.size() - dataOffset)
        throw bad(_("pixel data cut short"));
    return h;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

PicturePtr decodeBmp(std::span<const unsigned char> d, const std::string& what) {
    auto bad = [&](const std::string& why) {
        return Error(cli::fmt(_("Invalid bitmap picture in %s: %s"), what.c_str(), why.c_str()));
    };
    const Header h = readHeader(d, bad);

    // The picture's own pixels first, SDL's surface after them: freed in the other order, a
    // large picture left the heap's top free on every decode and the allocator gave it back
    // to the system and faulted it in again each time (thirty times slower).
    auto pic = std::make_shared<Picture>();
    pic->kind = Picture::Kind::Bitmap;
    pic->width = static_cast<int>(h.width);
    pic->height = static_cast<int>(h.height);
    pic->pixels.resize(static_cast<std::size_t>(pic->width) *
                       static_cast<std::size_t>(pic->height));

    SDL_RWops* rw = SDL_RWFromConstMem(d.data(), static_cast<int>(d.size()));
    if (!rw) throw bad(SDL_GetError());
    SDL_ClearError();
    Surface read(SDL_LoadBMP_RW(rw, 1));
    if (!read) throw bad(SDL_GetError());
    if (read->w != pic->width || read->h != pic->height)
        throw bad(_("the picture's size differs from its header's"));
    // Blitted straight into the picture: a plain copy, alpha and all (made opaque below).
    Surface into(SDL_CreateRGBSurfaceWithFormatFrom(pic->pixels.data(), pic->width, pic->height, 32,
                                                    pic->width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!into || SDL_SetSurfaceBlendMode(read.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(read.get(), nullptr, into.get(), nullptr) != 0)
        throw bad(SDL_GetError());
    for (Pixel& p : pic->pixels) p |= 0xFF000000u;
    return pic;
}

}  // namespace plat
