// SPDX-License-Identifier: MIT
// The asset generator writes the same bytes on every run, its keyed bitmaps keep their keys, and
// the sound effects it made for the game are about as loud as one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/wave.h"

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(VELMORA_BINARY_DIR) + "/tools/assetgen/velmora-assetgen";

std::vector<unsigned char> readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every regular file under root, by its path relative to root.
std::map<std::string, std::vector<unsigned char>> tree(const fs::path& root) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readAll(e.path());
    return files;
}

fs::path freshDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("velmora_assetgen_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

int run(const fs::path& out) {
    return std::system((kGenerator + " " + out.string() + " --no-sheet >/dev/null").c_str());
}

struct Pixel {
    int r, g, b;
};

// Pixel (x, y) of a 24-bit bottom-up BMP, y counted from the top.
Pixel bmpPixel(const std::vector<unsigned char>& d, int x, int y) {
    auto le32 = [&](std::size_t i) { return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | d[i + 3] << 24; };
    int w = le32(18), h = le32(22), off = le32(10);
    int stride = (w * 3 + 3) & ~3;
    std::size_t i = static_cast<std::size_t>(off) + static_cast<std::size_t>(h - 1 - y) * stride + x * 3;
    return {d[i + 2], d[i + 1], d[i]};
}

TEST(AssetGenerator, TwoRunsWriteIdenticalFiles) {
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    fs::path a = freshDir("a"), b = freshDir("b");
    ASSERT_EQ(run(a), 0);
    ASSERT_EQ(run(b), 0);
    auto ta = tree(a), tb = tree(b);
    // 48 JPEGs, 26 bitmaps, the window icon, five effects, the song and the desktop icon's
    // SVG and two PNGs.
    EXPECT_EQ(ta.size(), 84u);
    ASSERT_EQ(ta.size(), tb.size());
    for (const auto& [name, bytes] : ta) {
        ASSERT_TRUE(tb.count(name)) << name;
        EXPECT_TRUE(bytes == tb[name]) << name << " differs between two runs";
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(AssetGenerator, KeyedBitmapsKeepTheirSeeThroughColour) {
    fs::path out = freshDir("keys");
    ASSERT_EQ(run(out), 0);
    struct Case {
        const char* name;
        Pixel key;
    };
    std::vector<Case> cases;
    for (const char* n : {"PPL1", "PPL2", "PPL3", "PPL4", "PPL5", "PPL6", "PPL7", "PPL8", "PPL9", "PPL10", "PPL11",
                          "PPL12", "PPL13", "PPL14", "PPL15", "OBJ1", "COMF"})
        cases.push_back({n, {255, 255, 255}});
    for (const char* n : {"MOVE_U", "MOVE_D", "MOVE_L", "MOVE_R", "MOVE_U_S", "MOVE_D_S", "MOVE_L_S", "MOVE_R_S"})
        cases.push_back({n, {79, 105, 77}});
    for (const auto& c : cases) {
        auto d = readAll(out / "resources/bitmap" / (std::string(c.name) + ".bmp"));
        ASSERT_GT(d.size(), 54u) << c.name;
        EXPECT_EQ(d[28], 24) << c.name << " is not 24 bits per pixel";
        int w = d[18] | d[19] << 8, h = d[22] | d[23] << 8;
        Pixel bl = bmpPixel(d, 0, h - 1);
        EXPECT_TRUE(bl.r == c.key.r && bl.g == c.key.g && bl.b == c.key.b) << c.name << ": bottom-left is not the key";
        // The picture is not all key: something is drawn.
        int drawn = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Pixel p = bmpPixel(d, x, y);
                drawn += !(p.r == c.key.r && p.g == c.key.g && p.b == c.key.b);
            }
        EXPECT_GT(drawn, w * h / 20) << c.name << " is almost empty";
    }
    fs::remove_all(out);
}

// The loudest tenth of a second of a shipped effect as the game decodes it, in dB below full
// scale (plain mean square of both channels: no weighting).
double loudest100ms(const std::string& name) {
    const auto effect = plat::decodeWave(
        plat::readFile(std::string(VELMORA_SOURCE_DIR) + "/data/files/" + name + ".wav"), name);
    const std::vector<float>& x = effect->samples;
    const std::size_t window = 2 * 4410, hop = 2 * 441;
    double loudest = 0;
    for (std::size_t at = 0; at + window <= x.size(); at += hop) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(x[i]) * x[i];
        loudest = std::max(loudest, sum / window);
    }
    return 10 * std::log10(std::max(loudest, 1e-12));
}

TEST(AssetGenerator, TheSoundEffectsAreAboutAsLoudAsOneAnother) {
    // Brought to one peak, a bell in the ear's keenest range once sounded 7 dB over the page
    // turn, which is balanced against the music; now none is more than 3 dB from it.
    const double book = loudest100ms("se_book");
    for (const char* name : {"se_sand", "se_memory", "se_walk", "se_move"})
        EXPECT_NEAR(loudest100ms(name), book, 3.0) << name << " against se_book, dB";
}

}  // namespace
