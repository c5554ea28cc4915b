// SPDX-License-Identifier: MIT
// Page headers and the choice of the starting page, on their own.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "script/page_select.h"

using script::PageHeader;
using script::PageState;

namespace {
// Slots carry the flag's own number, so 51 entries cover flags 1 to 50 and slot 0 is never named
// by a valid header. With every value at zero, no well-formed flag header scanned below with this
// array matches.
std::array<std::int32_t, 51> noFlags{};
}

// The sign must stand where the kind expects it: straight after page_story, or after the flag
// number for page_flag. "page_story 3=" has its sign too late and gives no header, and gives no
// error either.
TEST(PageHeader, ParsesTheTwoKinds) {
    struct Case {
        const char* line;
        bool header;
        PageHeader::Kind kind;
        char sign;
        int flag, value;
    } cases[] = {
        {"page_story=3", true, PageHeader::Kind::Story, '=', 0, 3},
        {"page_story<4", true, PageHeader::Kind::Story, '<', 0, 4},
        {"page_story>12", true, PageHeader::Kind::Story, '>', 0, 12},
        {"page_flag16=1", true, PageHeader::Kind::Flag, '=', 16, 1},
        {"page_flag11>0", true, PageHeader::Kind::Flag, '>', 11, 0},
        {"page_flag2<30", true, PageHeader::Kind::Flag, '<', 2, 30},
        // Without a sign where it belongs, a header selects nothing.
        {"page_story3", false, PageHeader::Kind::Story, 0, 0, 0},
        {"page_story 3=", false, PageHeader::Kind::Story, 0, 0, 0},
        {"page_story", false, PageHeader::Kind::Story, 0, 0, 0},
        {"page_flag3", false, PageHeader::Kind::Flag, 0, 0, 0},
        // Not headers at all.
        {"", false, PageHeader::Kind::Story, 0, 0, 0},
        {"flag3=1.", false, PageHeader::Kind::Story, 0, 0, 0},
        {" page_story=2", false, PageHeader::Kind::Story, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto h = script::parsePageHeader(c.line);
        ASSERT_EQ(h.has_value(), c.header);
        // Rows without a header stop here, so the kind, sign and numbers written in them are only
        // filler.
        if (!h) continue;
        EXPECT_EQ(h->kind, c.kind);
        EXPECT_EQ(h->sign, c.sign);
        EXPECT_EQ(h->value, c.value);
        if (c.kind == PageHeader::Kind::Flag) {
            EXPECT_EQ(h->flag, c.flag);
        }
    }
}

// Once the sign is in place the line counts as a header, and a number that does not convert throws
// instead of giving an empty result. Digits must fill the whole field: "2 " fails for its trailing
// space and "-1" for its minus.
TEST(PageHeader, BadNumbersAreErrors) {
    for (const char* line : {"page_story=", "page_story=x", "page_story=-1", "page_story=2 ",
                             "page_flag=1", "page_flag3=", "page_flag3=-1", "page_flag3=1a",
                             "page_flag7>2=1" /* "=" is looked for first, so F is "7>2" */}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(script::parsePageHeader(line), plat::ConvertError);
    }
    // These numbers convert, but the flag lies outside the range, which is a different error: its
    // text must name the limits.
    for (const char* line : {"page_flag0=1", "page_flag51=1", "page_flag999>0"}) {
        SCOPED_TRACE(line);
        try {
            script::parsePageHeader(line);
            // Without this, a header accepted by mistake would leave the try block quietly and the
            // test would pass.
            ADD_FAILURE() << "no error";
        } catch (const plat::Error& e) {
            EXPECT_NE(std::string(e.what()).find("1 to 50"), std::string::npos) << e.what();
        }
    }
}

// The result is the zero-based index of the line after the chosen header. Flags 3, 4 and 11 match
// here; the last of those headers is at index 11, so the page starts at 12. Setting flag 14 adds a
// match at index 15 and moves the start to 16.
TEST(PageSelect, LastMatchingHeaderWins) {
    const std::vector<std::string> lines = {
        "first section", "end", "", "page_flag3=1",  "second", "end", "", "page_flag4=2",
        "third",         "end", "", "page_flag11>0", "fourth", "end", "", "page_flag14=1",
        "fifth",         "end"};
    std::array<std::int32_t, 51> flags{};
    flags[3] = 1;
    flags[4] = 2;
    flags[11] = 1;
    flags[14] = 0;
    EXPECT_EQ(script::selectPage(lines, PageState{2, &flags}, 0),
              12);  // the page is line 13, "fourth"
    flags[14] = 1;
    EXPECT_EQ(script::selectPage(lines, PageState{2, &flags}, 0), 16);
    // No match: the cursor stays where it was.
    EXPECT_EQ(script::selectPage(lines, PageState{2, &noFlags}, 0), 0);
    EXPECT_EQ(script::selectPage(lines, PageState{2, &noFlags}, 7), 7);
}

// Each chapter tried satisfies just one header, so order plays no part: chapter 2 meets only "<3"
// at index 1 and starts at 2.
TEST(PageSelect, StoryHeadersCompareTheChapter) {
    const std::vector<std::string> lines = {"a", "page_story<3", "b", "page_story=3",
                                            "c", "page_story>3", "d"};
    EXPECT_EQ(script::selectPage(lines, PageState{2, &noFlags}, 0), 2);
    EXPECT_EQ(script::selectPage(lines, PageState{3, &noFlags}, 0), 4);
    EXPECT_EQ(script::selectPage(lines, PageState{5, &noFlags}, 0), 6);
}

TEST(PageSelect, ABrokenHeaderStopsTheScanAndSaysWhere) {
    const std::vector<std::string> lines = {"a", "page_flag1=1", "b", "page_flag2=x", "c"};
    int failed = 0;
    EXPECT_THROW(script::selectPage(lines, PageState{2, &noFlags}, 0, &failed), plat::ConvertError);
    // Unlike the returned index, the failed line is counted from one: the broken header is at
    // index 3 and is reported as 4.
    EXPECT_EQ(failed, 4);
}
