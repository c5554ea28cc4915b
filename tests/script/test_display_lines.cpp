// SPDX-License-Identifier: MIT
// A page's text cut into display lines, with the indentation under an opening quote.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "script/display_lines.h"

namespace {
std::string sj(const char* utf8) { return plat::utf8ToSjis(utf8); }
}  // namespace

TEST(DisplayLines, SplitsAtKg0AndDropsPastTheEighth) {
    auto d = script::splitDisplayLines("akg0bkg0kg0c");
    EXPECT_EQ(d[0], "a");
    EXPECT_EQ(d[1], "b");
    EXPECT_EQ(d[2], "");
    EXPECT_EQ(d[3], "c");
    for (int i = 4; i < 8; ++i) EXPECT_EQ(d[i], "");

    auto nine = script::splitDisplayLines("1kg02kg03kg04kg05kg06kg07kg08kg09");
    EXPECT_EQ(nine[7], "8");
    EXPECT_EQ(script::joinDisplayLines(nine), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    // Always seven separators, also for an empty page.
    EXPECT_EQ(script::joinDisplayLines(script::splitDisplayLines("")),
              "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(DisplayLines, LinesAfterAnOpeningQuoteAreIndented) {
    auto d = script::splitDisplayLines(sj("地の文kg0「こんにちは」kg0続き"));
    EXPECT_EQ(d[0], sj("地の文"));
    EXPECT_EQ(d[1], sj("「こんにちは」"));  // the line with the quote itself is not indented
    EXPECT_EQ(d[2], sj("  続き"));
    for (int i = 3; i < 8; ++i) EXPECT_EQ(d[i], "  ") << i;  // empty lines too

    auto plain = script::splitDisplayLines(sj("一行目kg0二行目"));
    EXPECT_EQ(plain[1], sj("二行目"));
    EXPECT_EQ(plain[2], "");
}
