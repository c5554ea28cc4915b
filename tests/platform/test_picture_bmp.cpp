// SPDX-License-Identifier: MIT
// Bitmaps as users' tools write them: every variant ImageMagick writes, the ones it cannot
// (RLE4, top-down, masks after a plain header) built here byte by byte, and the headers a
// hostile file may hold, which are refused before anything is allocated for them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/picture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Pixels are stored row by row, so the pixel at x, y is pixels[y * width + x]. The PPM writer, the
// hand-made bitmaps and the comparison all rely on this layout.
struct Source {
    int width, height;
    std::vector<plat::Pixel> pixels;  // top row first
};

// A picture of `colours` distinct colours in diagonal stripes, white at the bottom-left.
Source stripes(int colours) {
    // An odd width makes most row formats need padding: 13 pixels take 39 bytes at 24 bits, padded
    // to 40, and 26 bytes at 16 bits, padded to 28. A decoder that forgot the padding would slant
    // the picture.
    Source s{13, 9, {}};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // The index before the remainder runs from 0 to 12 + 2 * 8 = 28, so even a palette of
            // 20 colours is used in full.
            const int i = (x + 2 * y) % colours;
            s.pixels.push_back(
                i == 0 ? plat::rgb(255, 255, 255)
                       : plat::rgb((i * 53) % 256, (i * 101 + 40) % 256, (255 - i * 29) % 256));
        }
    // The formula alone does not give white here: with 20 colours the corner has index (0 + 16) %
    // 20 = 16. That colour also occurs elsewhere, at x 2, y 7 for one, so overwriting the corner
    // loses no colour.
    s.pixels[static_cast<std::size_t>((s.height - 1) * s.width)] = plat::rgb(255, 255, 255);
    return s;
}

// BMP fields are little-endian, so the low byte goes first; bits above the low 16 are dropped.
void le16(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void le32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
std::uint32_t field32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before its shift, since a byte of 128 or more moved up
    // by 24 does not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

int red(plat::Pixel p) { return static_cast<int>((p >> 16) & 255); }
int green(plat::Pixel p) { return static_cast<int>((p >> 8) & 255); }
int blue(plat::Pixel p) { return static_cast<int>(p & 255); }

// A bitmap built here: a 40-byte header (and masks after it when given), rows bottom-up or
// top-down, each pixel packed by `pack`.
Bytes build(const Source& s, int bpp, bool topDown, std::vector<std::uint32_t> masks,
            std::uint32_t (*pack)(plat::Pixel)) {
    // Rows are padded to a multiple of four bytes: 13 pixels of 24 bits are 312 bits, (312 + 31) /
    // 32 = 10 words, so 40 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(s.width) * bpp + 31) / 32) * 4;
    // Pixel data begins after the 14-byte file header, the 40-byte info header and the masks: at
    // 54 without masks, at 66 with three.
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(masks.size()) * 4;
    Bytes b{'B', 'M'};
    le32(b, offset + static_cast<std::uint32_t>(stride * s.height));
    le32(b, 0);
    le32(b, offset);
    le32(b, 40);
    le32(b, static_cast<std::uint32_t>(s.width));
    // A negative height is how a BMP says that its first stored row is the top one.
    le32(b, static_cast<std::uint32_t>(topDown ? -s.height : s.height));
    le16(b, 1);
    le16(b, static_cast<std::uint32_t>(bpp));
    // Compression 3 announces bit masks, 0 plain pixels. The masks must then follow the header
    // directly, which is why they are written before the first row.
    le32(b, masks.empty() ? 0 : 3);
    for (int i = 0; i < 5; ++i) le32(b, 0);
    for (std::uint32_t m : masks) le32(b, m);
    for (int r = 0; r < s.height; ++r) {
        // Stored row r is picture row r when top-down; bottom-up, r = 0 takes the last row, 8 of
        // 9.
        const int y = topDown ? r : s.height - 1 - r;
        Bytes row;
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = pack(s.pixels[static_cast<std::size_t>(y * s.width + x)]);
            // Whole bytes are written, low byte first, so this builder serves 16, 24 and 32 bits
            // per pixel but not the palette depths.
            for (int i = 0; i < bpp / 8; ++i)
                row.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
        // Growing the row fills the padding with zeros.
        row.resize(stride);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Blue sits in the low byte of a Pixel and so is written first, giving the file's blue, green, red
// order; the alpha is cut off.
std::uint32_t bgr24(plat::Pixel p) { return p & 0xFFFFFF; }
// The low bits are dropped, three of red and blue and two of green: white becomes 31 << 11 | 63 <<
// 5 | 31 = 0xFFFF.
std::uint32_t rgb565(plat::Pixel p) {
    return static_cast<std::uint32_t>((red(p) >> 3) << 11 | (green(p) >> 2) << 5 | blue(p) >> 3);
}
std::uint32_t xbgr(plat::Pixel p) {  // red in the low byte, as the masks below say
    return static_cast<std::uint32_t>(red(p) | green(p) << 8 | blue(p) << 16);
}

// Every pixel within `tolerance` per channel, and opaque.
void expectPicture(const plat::Picture& pic, const Source& want, int tolerance) {
    // A wrong size ends the comparison here, so no pixel is asked for outside the decoded picture.
    ASSERT_EQ(pic.width, want.width);
    ASSERT_EQ(pic.height, want.height);
    int wrong = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const plat::Pixel got = pic.at(x, y),
                              w = want.pixels[static_cast<std::size_t>(y * want.width + x)];
            if (std::abs(red(got) - red(w)) > tolerance ||
                std::abs(green(got) - green(w)) > tolerance ||
                std::abs(blue(got) - blue(w)) > tolerance || (got >> 24) != 255) {
                // Only the first three wrong pixels are printed; the total is still checked at the
                // end.
                if (++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for "
                                  << w;
            }
        }
    EXPECT_EQ(wrong, 0);
}

// A decoding error is recorded as a failure instead of leaving the test, so the remaining cases of
// a loop still run.
void expectDecodes(const Bytes& file, const std::string& what, const Source& want, int tolerance) {
    try {
        expectPicture(*plat::decodeBmp(file, what), want, tolerance);
    } catch (const plat::Error& e) {
        ADD_FAILURE() << e.what();
    }
}

class ToolBitmaps : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("convert -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick's convert is missing";
        // The process id keeps tests that run at the same time in separate processes out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("velmora-bmp-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    // GoogleTest calls this after a skipped SetUp too; dir_ is then still an empty path, which
    // names nothing to remove.
    void TearDown() override { fs::remove_all(dir_); }
    // The source written as a PPM and converted by ImageMagick with `args` to `format`.
    Bytes convert(const Source& s, const std::string& args, const std::string& format) {
        const fs::path ppm = dir_ / "source.ppm", bmp = dir_ / "out.bmp";
        {
            // The inner block closes the stream, so the whole PPM is on disk before convert reads
            // it.
            std::ofstream f(ppm, std::ios::binary);
            f << "P6\n" << s.width << " " << s.height << "\n255\n";
            for (plat::Pixel p : s.pixels)
                f << static_cast<char>(red(p)) << static_cast<char>(green(p))
                  << static_cast<char>(blue(p));
        }
        // The format is a prefix to the output path, as in BMP3:'/tmp/.../out.bmp', and chooses
        // which kind of BMP is written.
        const std::string cmd =
            "convert '" + ppm.string() + "' " + args + " " + format + "'" + bmp.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(bmp, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(ToolBitmaps, EveryVariantImageMagickWrites) {
    struct Case {
        const char* what;
        int colours;
        const char* args;
        const char* format;
        std::uint32_t header, bpp, compression;  // what the file holds, so the case is what it says
        // Five bits give 255 / 31 = 8.2, hence 9 for the 565 and 555 cases; four bits give 255 /
        // 15 = 17.
        int tolerance;  // a channel of n bits is off by up to 255 / (2^n - 1) after the round trip
    } cases[] = {
        {"BMP3: palette of 20 colours (RLE8)", 20, "-type Palette", "BMP3:", 40, 8, 1, 0},
        {"palette of 20 colours, V5 header (RLE8)", 20, "-type Palette", "BMP:", 124, 8, 1, 0},
        {"8-bit palette, uncompressed", 20, "-type Palette -compress none", "BMP3:", 40, 8, 0, 0},
        {"8-bit palette, OS/2 header", 20, "-type Palette", "BMP2:", 12, 8, 0, 0},
        {"4-bit palette", 6, "-type Palette", "BMP3:", 40, 4, 0, 0},
        {"4-bit palette, OS/2 header", 6, "-type Palette", "BMP2:", 12, 4, 0, 0},
        {"1-bit palette", 2, "-type Palette", "BMP3:", 40, 1, 0, 0},
        {"16-bit RGB565", 20, "-define bmp:subtype=RGB565", "BMP:", 124, 16, 3, 9},
        {"16-bit RGB555", 20, "-define bmp:subtype=RGB555", "BMP:", 124, 16, 3, 9},
        {"16-bit ARGB4444", 20, "-alpha on -define bmp:subtype=ARGB4444", "BMP:", 124, 16, 3, 17},
        {"24-bit", 20, "-type TrueColor", "BMP3:", 40, 24, 0, 0},
        {"24-bit, V5 header", 20, "-type TrueColor -define bmp:format=bmp4", "BMP:", 124, 24, 0, 0},
        {"32-bit with alpha and masks, V5 header", 20, "-type TrueColorAlpha", "BMP:", 124, 32, 3,
         0},
        {"32-bit with alpha, no masks", 20, "-alpha on -define bmp3:alpha=true", "BMP3:", 40, 32, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Source src = stripes(c.colours);
        const Bytes file = convert(src, c.args, c.format);
        ASSERT_GT(file.size(), 26u);
        // The info header begins at byte 14 with its own length, which tells the layouts apart: 12
        // for OS/2, 40 for the plain one, 124 for V5.
        const std::uint32_t header = field32(file, 14);
        EXPECT_EQ(header, c.header);
        // The depth is at byte 24 in the short OS/2 header and at byte 28 in the longer ones. The
        // OS/2 header has no compression field, so 0 is assumed for it below.
        EXPECT_EQ(header == 12 ? (file[24] | file[25] << 8) : (file[28] | file[29] << 8), c.bpp);
        EXPECT_EQ(header == 12 ? 0 : field32(file, 30), c.compression);
        expectDecodes(file, "files/ppl2.bmp", src, c.tolerance);
    }
}

// Masks are given in the order red, green, blue. In the last case red is the low byte, so a
// decoder that ignored the masks would swap red and blue.
TEST(Bitmaps, VariantsBuiltByHand) {
    const Source src = stripes(20);
    struct Case {
        const char* what;
        Bytes file;
        int tolerance;
    } cases[] = {
        {"24-bit top-down", build(src, 24, true, {}, bgr24), 0},
        {"16-bit 565, masks after a plain header",
         build(src, 16, false, {0xF800, 0x07E0, 0x001F}, rgb565), 9},
        {"32-bit top-down, masks in another order",
         build(src, 32, true, {0x0000FF, 0x00FF00, 0xFF0000}, xbgr), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectDecodes(c.file, "files/obj1.bmp", src, c.tolerance);
    }
}

// RLE4, which no common tool here writes: encoded runs of two alternating colours, an absolute
// run padded to a word, ends of line and the end of the picture.
TEST(Bitmaps, Rle4) {
    const plat::Pixel k = plat::rgb(0, 0, 0), w = plat::rgb(255, 255, 255),
                      r = plat::rgb(220, 20, 30), g = plat::rgb(10, 200, 40),
                      b = plat::rgb(30, 40, 230);
    // This lists the top row first, while the RLE data below starts with the bottom row.
    const Source want{6,
                      3,
                      {w, w, r, g, b, w,    // top row: absolute 1 1 2 3 4 1
                       r, r, r, r, r, r,    // six of colour 2
                       k, w, k, w, g, g}};  // bottom row: 0 1 0 1, then 3 3
    Bytes f{'B', 'M'};
    // The file size is left at 0, so the picture must decode without it; the pixel data begins at
    // 54 + 5 * 4 = 74, after the palette.
    le32(f, 0), le32(f, 0), le32(f, 54 + 5 * 4);
    le32(f, 40), le32(f, 6), le32(f, 3), le16(f, 1), le16(f, 4), le32(f, 2);
    le32(f, 0), le32(f, 0), le32(f, 0), le32(f, 5), le32(f, 0);
    // Palette entries are blue, green, red and a zero byte. Their order gives the indices the data
    // uses: 0 black, 1 white, 2 red, 3 green, 4 blue.
    for (plat::Pixel p : {k, w, r, g, b}) le32(f, p & 0xFFFFFF);
    // 04 01 means four pixels alternating between colours 0 and 1, and 02 33 two of colour 3. 00
    // 06 announces six literal pixels, 11 23 41, whose three bytes need a fourth to reach a word.
    // 00 00 ends a line, 00 01 the picture.
    const Bytes data{0x04, 0x01, 0x02, 0x33, 0x00, 0x00,              // bottom row
                     0x06, 0x22, 0x00, 0x00,                          // middle row
                     0x00, 0x06, 0x11, 0x23, 0x41, 0x00, 0x00, 0x00,  // top row, padded
                     0x00, 0x01};
    f.insert(f.end(), data.begin(), data.end());
    expectDecodes(f, "files/move_u.bmp", want, 0);
}

// Headers a hostile or broken file holds: a clear error naming the file, before any picture
// of that size is made.
TEST(Bitmaps, HostileHeadersAreRefused) {
    // The unaltered file is 54 + 9 * 40 = 414 bytes, and each case below breaks it in its own way.
    const Bytes good = build(stripes(3), 24, false, {}, bgr24);
    // `good` with header fields (offset, value, width in bytes) written over it.
    struct Field {
        std::size_t at;
        std::uint32_t value;
        // The depth at byte 28 is two bytes wide; writing four there would also change the
        // compression at byte 30.
        std::size_t bytes = 4;
    };
    auto with = [&](std::initializer_list<Field> fields) {
        Bytes b = good;
        for (const Field& f : fields)
            for (std::size_t i = 0; i < f.bytes; ++i)
                b.at(f.at + i) = static_cast<unsigned char>(f.value >> (8 * i));
        return b;
    };
    // The pixel bytes stay those of the 24-bit picture, since the refusal is expected from the
    // header fields alone.
    auto rle8 = [&](std::uint32_t width, std::uint32_t height) {
        return with({{28, 8, 2}, {30, 1}, {18, width}, {22, height}});
    };
    // Width 16385 must fail as a bad size, while 16384 x 16384 gets past that check and is refused
    // as too large: 268 million pixels from a few hundred bytes. Height 0x80000000 is INT32_MIN,
    // which has no positive counterpart in 32 bits.
    struct Case {
        const char* what;
        Bytes file;
        const char* why;
    } cases[] = {
        {"not a bitmap", Bytes(40, 'P'), "not a BMP file"},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 40), "unsupported header"},
        {"width 0", with({{18, 0}}), "bad size"},
        {"height INT32_MIN", with({{22, 0x80000000u}}), "bad size"},
        {"width 16385", with({{18, 16385}}), "bad size"},
        {"pixels cut short", Bytes(good.begin(), good.end() - 10), "pixel data cut short"},
        {"7 bits per pixel", with({{28, 7, 2}}), "7 bits per pixel"},
        {"a JPEG inside", with({{30, 4}}), "JPEG or PNG"},
        {"compression 9", with({{30, 9}}), "unknown compression 9"},
        {"RLE8 claiming 16384 x 16384 in a few bytes", rle8(16384, 16384), "too large"},
        {"RLE8 top-down", rle8(3, static_cast<std::uint32_t>(-3)), "cannot be top-down"},
        {"RLE4 with 24 bits per pixel", with({{30, 2}}), "RLE4 needs 4 bits per pixel"},
        {"masks with 24 bits per pixel", with({{30, 3}}), "bit masks with 24 bits per pixel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            plat::decodeBmp(c.file, "files/ppl9.bmp");
            // Reached only when decodeBmp returns, that is, when the header was accepted. An
            // exception of another type, such as a failed allocation, is not caught below and
            // fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const plat::Error& e) {
            EXPECT_NE(std::string(e.what()).find("files/ppl9.bmp"), std::string::npos) << e.what();
            // The reason is checked as well as the file name, so a file refused on other grounds
            // than the case intends does not pass.
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

}  // namespace
