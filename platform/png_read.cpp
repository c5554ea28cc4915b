// Reading back the PNG files the game writes itself (the thumbnails of the saves): 8-bit RGB,
// no interlace, rows with filter 0 in stored deflate blocks. Every length is checked against
// the data before it is used; anything else is an error naming the file.
#include <cstdint>
#include <vector>

#include "cli/i18n.h"
#include "platform/error.h"
#include "platform/png.h"

namespace plat {

namespace {

// Bounds both sides, so the largest unpacked size, 4096 rows of 4096 * 3 + 1 bytes, is 50,335,744
// and no size computed from them overflows.
constexpr int kMaxSide = 4096;

// A cursor over borrowed bytes: `data` and `what` must outlive it. `at` moves only past bytes that
// `need` has already found present, so it never exceeds `data.size()`.
struct Reader {
    std::span<const unsigned char> data;
    std::size_t at = 0;
    const std::string& what;

    [[noreturn]] void fail(const std::string& why) const {
        throw Error(what + ": " +
                    cli::fmt(_("not a thumbnail this game can read (%s at byte %s)"), why.c_str(),
                             std::to_string(at).c_str()));
    }
    // Compares with what is left instead of adding `n` to `at`, which could wrap; the subtraction
    // cannot, as `at` stays within the data.
    void need(std::size_t n) const {
        if (n > data.size() - at) fail(_("cut short"));
    }
    // Big-endian, as PNG stores its numbers: bytes 00 00 01 02 give 258.
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | data[at++];
        return v;
    }
};

}  // namespace

// Works in three passes: the chunks are walked and their IDAT bodies joined in `z`, the stored
// blocks of `z` are unpacked into `raw`, and the rows of `raw` become pixels. A file without IEND
// ends in a "cut short" error, when the next chunk length is read.
PicturePtr decodePng(std::span<const unsigned char> data, const std::string& what) {
    Reader r{data, 0, what};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    r.need(8);
    for (unsigned char b : signature)
        if (data[r.at++] != b) r.fail(_("no PNG signature"));

    int width = 0, height = 0;
    std::vector<unsigned char> z;
    for (bool ended = false; !ended;) {
        const std::uint32_t length = r.u32();
        r.need(4);
        const std::string type(reinterpret_cast<const char*>(&data[r.at]), 4);
        r.at += 4;
        // Must come before the sum below: a length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits
        // and pass `need`.
        if (length > data.size()) r.fail(_("a chunk longer than the file"));
        r.need(length + 4u);
        const unsigned char* body = &data[r.at];
        if (type == "IHDR") {
            if (length != 13) r.fail(_("a header of the wrong size"));
            // A top byte of 0x80 or more makes the int negative, which the range check refuses.
            width = static_cast<int>(body[0] << 24 | body[1] << 16 | body[2] << 8 | body[3]);
            height = static_cast<int>(body[4] << 24 | body[5] << 16 | body[6] << 8 | body[7]);
            if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
                r.fail(_("a size out of range"));
            if (body[8] != 8 || body[9] != 2 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                r.fail(_("not 8-bit RGB without interlace"));
        } else if (type == "IDAT") {
            // A header is accepted only with a positive width, so 0 means none has been seen.
            if (width == 0) r.fail(_("data before the header"));
            // One stream may be split over several IDAT chunks, and a block may straddle two of
            // them, hence the joining before any unpacking.
            z.insert(z.end(), body, body + length);
        } else if (type == "IEND") {
            ended = true;
        }
        r.at += length + 4;  // the body and its CRC
    }
    if (width == 0) r.fail(_("no header"));

    // The zlib stream: a two-byte header, stored blocks, the checksum (not checked: a
    // damaged thumbnail is only a damaged picture).
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    // Each row has a filter byte before its pixels: a 2 x 2 picture takes 2 * (2 * 3 + 1) = 14
    // bytes.
    const std::size_t expected = rowBytes * static_cast<std::size_t>(height);
    std::vector<unsigned char> raw;
    raw.reserve(expected);
    // From here errors count bytes within the joined stream, not the file.
    Reader zr{z, 0, what};
    zr.need(2);
    if ((z[0] & 0x0F) != 8) zr.fail(_("not deflate data"));
    zr.at = 2;
    for (bool last = false; !last;) {
        zr.need(5);
        const unsigned char head = z[zr.at];
        last = (head & 1) != 0;
        // Bit 0 marks the last block and bits 1 and 2 give its type, 0 being stored.
        if ((head >> 1 & 3) != 0) zr.fail(_("compressed blocks"));
        const unsigned n = z[zr.at + 1] | z[zr.at + 2] << 8;
        const unsigned inverse = z[zr.at + 3] | z[zr.at + 4] << 8;
        // The length is followed by its complement: 14 (0x000E) goes with 0xFFF1.
        if ((n ^ 0xFFFFu) != inverse) zr.fail(_("a damaged block length"));
        zr.at += 5;
        zr.need(n);
        // Tested before the copy, so `raw` never outgrows the room reserved for it.
        if (raw.size() + n > expected) zr.fail(_("more pixels than the size holds"));
        raw.insert(raw.end(), z.begin() + static_cast<long>(zr.at),
                   z.begin() + static_cast<long>(zr.at + n));
        zr.at += n;
    }
    // The exact match keeps every row index below within `raw`.
    if (raw.size() != expected) zr.fail(_("fewer pixels than the size holds"));

    auto pic = std::make_shared<Picture>();
    pic->width = width;
    pic->height = height;
    pic->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &raw[static_cast<std::size_t>(y) * rowBytes];
        if (row[0] != 0) r.fail(_("a filtered row"));
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + 1 + static_cast<std::size_t>(x) * 3;
            pic->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] = rgb(p[0], p[1], p[2]);
        }
    }
    return pic;
}

}  // namespace plat
