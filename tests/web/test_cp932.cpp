// SPDX-License-Identifier: MIT
// The browser's CP932 conversion (tables made from iconv at build time) against the desktop's
// (iconv itself), both compiled here: every one- and two-byte sequence, every code point of the
// Basic Multilingual Plane, random strings with broken bytes, and the game's own scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/error.h"

namespace plat {
std::string convertText(const char* to, const char* from, std::string_view in, bool lenient);  // the page's
std::string desktopConvertText(const char* to, const char* from, std::string_view in, bool lenient);
}  // namespace plat

namespace {

// The conversion's result, or "error" when it throws.
std::string run(bool desktop, const char* to, const char* from, std::string_view in, bool lenient) {
    try {
        return desktop ? plat::desktopConvertText(to, from, in, lenient) : plat::convertText(to, from, in, lenient);
    } catch (const plat::Error& e) {
        return std::string("error: ") + e.what();
    }
}

void expectSame(const char* to, const char* from, std::string_view in, bool lenient) {
    ASSERT_EQ(run(false, to, from, in, lenient), run(true, to, from, in, lenient))
        << from << " to " << to << (lenient ? " (lenient)" : "") << " of " << ::testing::PrintToString(std::string(in));
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(PageCp932, EveryOneAndTwoByteSequenceReadsAsOnTheDesktop) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        expectSame("UTF-8", "CP932", one, true);
        expectSame("UTF-8", "CP932", one, false);
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            expectSame("UTF-8", "CP932", two, true);
            expectSame("UTF-8", "CP932", two, false);
        }
    }
}

TEST(PageCp932, EveryCodePointWritesAsOnTheDesktop) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        expectSame("CP932", "UTF-8", utf8(c), false);
    }
    expectSame("CP932", "UTF-8", "\xF0\x9F\x98\x80", false);  // beyond the plane
}

TEST(PageCp932, BrokenAndMixedStringsConvertAsOnTheDesktop) {
    std::mt19937 rng(24);
    // Bytes drawn mostly from Shift-JIS's lead and trail ranges, with ASCII and junk between.
    const std::string pool = "\x81\x82\x83\x88\x93\x9F\xE0\xEA\xED\xEE\xFA\xFB\xFC\xFD\xA0\x80\x40\x7E\x7F\xA1\xDF"
                             "a\\~ \n";
    for (int n = 0; n < 20000; ++n) {
        std::string s;
        const int len = 1 + static_cast<int>(rng() % 24);
        for (int i = 0; i < len; ++i) s += pool[rng() % pool.size()];
        expectSame("UTF-8", "CP932", s, true);
        expectSame("UTF-8", "CP932", s, false);
        expectSame("CP932", "UTF-8", s, true);
        expectSame("CP932", "UTF-8", s, false);
    }
}

TEST(PageCp932, TheGameScriptsReadTheSame) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/resources/text")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The sources are UTF-8; the game holds them as Shift-JIS and reads them back.
        const std::string sjis = run(true, "CP932", "UTF-8", bytes.str(), false);
        ASSERT_EQ(run(false, "CP932", "UTF-8", bytes.str(), false), sjis) << entry.path();
        ASSERT_EQ(run(false, "UTF-8", "CP932", sjis, true), run(true, "UTF-8", "CP932", sjis, true)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
