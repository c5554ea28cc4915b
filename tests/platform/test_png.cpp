// SPDX-License-Identifier: MIT
// PNG through libpng: what the game writes reads back as it was and is compressed; every kind
// of PNG a player's tools write (palette, grey, alpha, 16-bit, interlaced) reads as the game's
// opaque picture; damaged and oversized files are refused naming the file, and nothing of
// libpng's own reaches standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/picture.h"
#include "platform/png.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

int channel(plat::Pixel p, int shift) { return static_cast<int>(p >> shift & 255); }

// 13 x 9 (odd, so that interlacing's passes do not divide it evenly), RGBA bytes: colours in
// diagonal stripes, the alpha channel a ramp along each row.
struct Source {
    int width = 13, height = 9;
    Bytes rgba;
    explicit Source(bool grey) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int i = (x + 2 * y) % 20;
                const int r = (i * 53) % 256, g = grey ? r : (i * 101 + 40) % 256,
                          b = grey ? r : (255 - i * 29) % 256;
                rgba.insert(rgba.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                         static_cast<unsigned char>(b),
                                         static_cast<unsigned char>(x * 255 / (width - 1))});
            }
    }
    // The pixels as the game must see them: opaque, or laid over black by their alpha.
    std::vector<plat::Pixel> expected(bool alpha) const {
        std::vector<plat::Pixel> out;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const int a = alpha ? rgba[i + 3] : 255;
            auto over = [a](int c) { return (c * a + 127) / 255; };
            out.push_back(plat::rgb(over(rgba[i]), over(rgba[i + 1]), over(rgba[i + 2])));
        }
        return out;
    }
    Bytes rgb() const {
        Bytes out;
        for (std::size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), &rgba[i], &rgba[i + 3]);
        return out;
    }
};

void expectPixels(const plat::Picture& pic, int width, const std::vector<plat::Pixel>& want,
                  int tolerance) {
    ASSERT_EQ(pic.width, width);
    ASSERT_EQ(pic.pixels.size(), want.size());
    int wrong = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const plat::Pixel got = pic.pixels[i];
        bool same = got >> 24 == 255;
        for (int shift : {16, 8, 0}) same = same && std::abs(channel(got, shift) - channel(want[i], shift)) <= tolerance;
        if (!same && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << i << ": " << std::hex << got << " for " << want[i];
    }
    EXPECT_EQ(wrong, 0);
}

// Runs `body` and gives what it wrote on standard error.
template <class F>
std::string stderrOf(F body) {
    fflush(stderr);
    const fs::path file = fs::temp_directory_path() / ("velmora-png-err-" + std::to_string(getpid()));
    const int saved = dup(2);
    FILE* f = std::fopen(file.c_str(), "w");
    dup2(fileno(f), 2);
    body();
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(f);
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    fs::remove(file);
    return text;
}

TEST(Png, WhatTheGameWritesReadsBackCompressed) {
    // A thumbnail-sized picture of flat areas, as the game's frames are.
    plat::Picture pic;
    pic.width = 150;
    pic.height = 90;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) pic.pixels.push_back(plat::rgb(x < 75 ? 200 : 20, y < 45 ? 90 : 180, 60));
    const Bytes png = plat::encodePng(pic);
    EXPECT_LT(png.size(), pic.pixels.size() * 3 / 20) << "not compressed";
    expectPixels(*plat::decodePng(png, "slot01.png"), pic.width, pic.pixels, 0);

    // Four channels keep their alpha (read back over black).
    const Source src(false);
    const Bytes rgba = plat::encodePng(src.rgba, src.width, src.height, 4);
    EXPECT_EQ(rgba[25], 6) << "not RGBA";
    expectPixels(*plat::decodePng(rgba, "icon.png"), src.width, src.expected(true), 0);
    const Bytes rgb = plat::encodePng(src.rgb(), src.width, src.height, 3);
    EXPECT_EQ(rgb[25], 2) << "not RGB";
    expectPixels(*plat::decodePng(rgb, "icon.png"), src.width, src.expected(false), 0);

    EXPECT_THROW(plat::encodePng(src.rgb(), src.width, src.height, 4), plat::Error);
    EXPECT_THROW(plat::encodePng(src.rgba, src.width, src.height, 2), plat::Error);
}

class ToolPngs : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("convert -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick's convert is missing";
        dir_ = fs::temp_directory_path() / ("velmora-png-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The source written as a PAM with alpha and converted by ImageMagick with `args` (which end
    // with the output's format, "PNG24:").
    Bytes convert(const Source& s, const std::string& args) {
        const fs::path pam = dir_ / "source.pam", png = dir_ / "out.png";
        {
            std::ofstream f(pam, std::ios::binary);
            f << "P7\nWIDTH " << s.width << "\nHEIGHT " << s.height
              << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
            f.write(reinterpret_cast<const char*>(s.rgba.data()), static_cast<std::streamsize>(s.rgba.size()));
        }
        const std::string cmd = "convert '" + pam.string() + "' " + args + "'" + png.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(png, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(ToolPngs, EveryKindReadsAsThePicture) {
    struct Case {
        const char* what;
        bool grey, alpha;
        const char* args;
        int depth, colourType, interlace;  // what the file holds, so the case is what it says
    } cases[] = {
        {"8-bit RGB", false, false, "-alpha off PNG24:", 8, 2, 0},
        {"8-bit RGBA", false, true, "PNG32:", 8, 6, 0},
        {"16-bit RGB", false, false, "-alpha off -depth 16 PNG48:", 16, 2, 0},
        {"16-bit RGBA", false, true, "-depth 16 PNG64:", 16, 6, 0},
        {"palette", false, false, "-alpha off PNG8:", 8, 3, 0},
        {"8-bit grey", true, false, "-alpha off -define png:color-type=0 -define png:bit-depth=8 PNG:", 8, 0, 0},
        {"8-bit grey and alpha", true, true, "-define png:color-type=4 -define png:bit-depth=8 PNG:", 8, 4, 0},
        {"16-bit grey", true, false, "-alpha off -depth 16 -define png:color-type=0 -define png:bit-depth=16 PNG:", 16, 0, 0},
        {"interlaced RGB", false, false, "-alpha off -interlace PNG PNG24:", 8, 2, 1},
        {"interlaced RGBA", false, true, "-interlace PNG PNG32:", 8, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Source src(c.grey);
        const Bytes file = convert(src, std::string("-strip ") + c.args);
        ASSERT_GT(file.size(), 29u);
        EXPECT_EQ(file[24], c.depth);
        EXPECT_EQ(file[25], c.colourType);
        EXPECT_EQ(file[28], c.interlace);
        try {
            // Alpha is laid over black in sRGB; ImageMagick's 16-bit alpha is rounded differently.
            expectPixels(*plat::decodePng(file, "saves/slot01.png"), src.width, src.expected(c.alpha),
                         c.alpha ? 1 : 0);
        } catch (const plat::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(Png, DamagedAndOversizedFilesAreRefusedNamingTheFile) {
    const Source src(false);
    const Bytes good = plat::encodePng(src.rgb(), src.width, src.height, 3);
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x55;
        return b;
    };
    // 16384 x 16384 pixels claimed by a header whose CRC is right.
    Bytes huge = good;
    for (std::size_t at : {16, 20}) {
        huge[at] = huge[at + 1] = huge[at + 3] = 0;
        huge[at + 2] = 0x40;
    }
    {
        // The IHDR's CRC, over its type and body.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = 12; i < 29; ++i) {
            crc ^= huge[i];
            for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        crc ^= 0xFFFFFFFFu;
        for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    struct Case {
        const char* what;
        Bytes file;
        const char* names;  // besides the file
    } cases[] = {
        {"empty", {}, ""},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, ""},
        {"cut after the header", Bytes(good.begin(), good.begin() + 40), ""},
        {"cut in the pixels", Bytes(good.begin(), good.end() - 30), ""},
        {"a damaged header CRC", flipped(30), ""},
        {"damaged pixel data", flipped(good.size() - 20), ""},
        {"16384 x 16384 pixels", huge, "16777216 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        const std::string err = stderrOf([&] {
            try {
                plat::decodePng(c.file, "saves/slot07.png");
                message = "(no error)";
            } catch (const plat::Error& e) {
                message = e.what();
            }
        });
        EXPECT_NE(message.find("saves/slot07.png"), std::string::npos) << message;
        EXPECT_NE(message.find(c.names), std::string::npos) << message;
        EXPECT_EQ(err, "") << "libpng wrote on standard error";
    }
}

}  // namespace
