// SPDX-License-Identifier: MIT
// velmora-check's line checks: each fault in a small loose script is found on its own line,
// and well-formed lines of the kinds the built-in story uses give nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/headless_game.h"
#include "tools/check/lint.h"
#include "tools/check/script_set.h"
#include "tools/story/game_host.h"

namespace {

using check::Finding;

// The findings for `name` after writing text/NAME.txt from UTF-8 lines joined by CR LF.
std::vector<Finding> lintLoose(const std::string& name, const std::string& utf8,
                               const std::string& rawTail = "") {
    // Declared before the host, so the file is in place when the host and the script set are
    // built, and the folder object outlives both.
    testsupport::ScratchDir dir(false);
    // The tail is added after the conversion, so bytes that are not valid text reach the file
    // unchanged.
    std::string bytes = plat::utf8ToSjis(utf8) + rawTail;
    dir.write("text/" + name + ".txt", bytes);
    story::GameHost host;
    check::ScriptSet set = check::loadScriptSet();
    const check::ScriptSource* s = set.find(name);
    // ASSERT_NE needs a function returning void, so the failure is noted here and the null is
    // handled in the return.
    EXPECT_NE(s, nullptr);
    return s ? check::lintScript(host, *s) : std::vector<Finding>{};
}

std::string dump(const std::vector<Finding>& fs) {
    std::string s;
    for (const auto& f : fs) s += "  " + check::formatFinding(f) + "\n";
    return s;
}

struct FaultCase {
    const char* script;
    const char* text;  // UTF-8, lines joined by CR LF
    int line;
    const char* expected;  // part of the message
};

// Named by what it expects, so each case reads well in test listings.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.script << ":" << c.line << " " << c.expected;
}

// Holds no state of its own; lintLoose() builds a new folder and host for each case.
class LintFaults : public ::testing::TestWithParam<FaultCase> {};

// All findings must lie on the case's line, and at least one must contain the expected text, so
// further findings on that same line are accepted. With no findings the loop does not run, found
// stays false and the case fails.
TEST_P(LintFaults, FoundOnItsLineAndNowhereElse) {
    const FaultCase& c = GetParam();
    std::vector<Finding> fs = lintLoose(c.script, c.text);
    const std::string where = "text/" + std::string(c.script) + ".txt:" + std::to_string(c.line);
    bool found = false;
    for (const auto& f : fs) {
        EXPECT_EQ(f.where, where) << dump(fs);
        found |= f.where == where && f.what.find(c.expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" at " << where << ", got:\n"
                       << dump(fs);
}

// Byte positions in the messages count from 1: "if_story" is 8 bytes long, so its missing sign is
// reported at byte 9, and after the 10 bytes of "page_story" at byte 11. In "end。" the full stop
// takes two bytes in Shift-JIS, so "end" is not last. Four kg0 breaks give the five display lines
// of the page that is too tall. In the narration case with "friend", the letters "end" inside the
// word are what ends it.
INSTANTIATE_TEST_SUITE_P(
    Check, LintFaults,
    ::testing::Values(
        FaultCase{"ppl11", "font_wch999「写真がない。」\r\nendcl", 1, "ch999 not found"},
        FaultCase{"ppl11", "bg999「背景がない。」\r\nendcl", 1, "bg999 not found"},
        FaultCase{"ppl11", "flag51=1.「旗」\r\nendcl", 1, "flag 51 does not exist"},
        FaultCase{"ppl11", "if_flag0=1/2\r\nendcl", 1, "flag 0 does not exist"},
        FaultCase{"ppl11", "flag3=x.「数」\r\nendcl", 1, "'x' is not a valid integer value"},
        FaultCase{"ppl11", "「動く」move5", 1, "'move' has no '.'"},
        FaultCase{"ppl11", "placeno3.flag2=1.「順番」\r\nendcl", 1,
                  "'placeno' stands before 'flag'"},
        FaultCase{"ppl11", "「はい」. flag2=1.\r\nendcl", 1, "a '.' stands before 'flag'"},
        FaultCase{"ppl11", "「はい」endcl", 1, "'endcl' is not the first thing left"},
        FaultCase{"ppl11", "「はい」end。", 1, "'end' is not the last three bytes"},
        FaultCase{"ppl11", "「はい」move3.", 1, "its text is never seen"},
        FaultCase{"ppl11", "goto9.「飛ぶ」\r\nendcl", 1,
                  "goto leads to line 9, but the script has 2 lines"},
        FaultCase{"ppl11", "if_flag1=1/7\r\nendcl", 1, "jumps to line 7"},
        FaultCase{"ppl11", "if_flag1/2\r\nendcl", 1, "if_flag has no '=', '<' or '>'"},
        FaultCase{"ppl11", "if_story2/2\r\nendcl", 1, "if_story has no '=', '<' or '>' at byte 9"},
        FaultCase{"ppl11", "endcl\r\n\r\npage_flag2\r\nendcl", 3, "page_flag has no"},
        FaultCase{"ppl11", "endcl\r\n\r\npage_story2\r\nendcl", 3,
                  "page_story has no '=', '<' or '>' at byte 11"},
        FaultCase{"ppl11", "endcl\r\n\r\npage_flag2=y\r\nendcl", 3, "cannot read this header"},
        FaultCase{"ppl11", "endcl\r\n\r\npage_flag60=1\r\nendcl", 3, "flag 60 does not exist"},
        FaultCase{"ppl11", "demo9999.「次へ」\r\nendcl", 1, "demo9999 not found"},
        FaultCase{
            "ppl11", "「はい」\r\n「いいえ」\r\n\r\npage_flag1=1\r\nendcl", 2,
            "the section that starts at line 1 runs on after this page into the blank line 3"},
        FaultCase{"ppl11", "endcl\r\n\r\npage_flag1=1\r\n「はい」\r\npage_flag1=2\r\nendcl", 4,
                  "runs on after this page into the header of line 5"},
        FaultCase{"ppl11",
                  "「とても長い行です。とても長い行です。とても長い行です。とても長い行です。とても"
                  "長い行です。」\r\nendcl",
                  1, "the message window is 394 wide"},
        FaultCase{"ppl11", "一kg0二kg0三kg0四kg0五\r\nendcl", 1, "the page has 5 display lines"},
        FaultCase{"story2",
                  "長い語りの行です長い語りの行です長い語りの行です長い語りの行です長い語りの行です"
                  "長い語りの行です長い語りの行です",
                  1, "the narration caption needs"},
        FaultCase{"story2", "砂の道kg0友達のfriendと歩く", 1, "the line ends the narration"},
        FaultCase{"story2", "砂の道flag3=1.を歩く", 1, "the line runs a command"}));

TEST(CheckLint, BytesThatAreNotShiftJisAreNamedByPosition) {
    std::vector<Finding> fs = lintLoose("ppl11", "「はい」\r\n", "\x82\xa0\xff bad\r\nendcl\r\n");
    ASSERT_FALSE(fs.empty());
    bool found = false;
    // Comparing find() with 0 asks for the message to begin with these words, not just to contain
    // them.
    for (const auto& f : fs)
        found |= f.where == "text/ppl11.txt:2" && f.what.find("byte 3 is not valid Shift-JIS") == 0;
    EXPECT_TRUE(found) << dump(fs);
}

TEST(CheckLint, WellFormedLinesOfEveryKindGiveNothing) {
    // The forms of the built-in story: commands before text, headers with signs, jumps that land.
    std::vector<Finding> fs = lintLoose("ppl21",
                                        "// a comment\r\n"
                                        "font_wch005「止まれ。」kg0砂の番人だ。\r\n"
                                        "if_flag3=1/6\r\n"
                                        "flag1=2.bg107showplacefont_bch000砂が崩れた。\r\n"
                                        "flag13=2.placeno2.font_wendcl\r\n"
                                        "goto8.「また来たか。」\r\n"
                                        "「……」\r\n"
                                        "endcl\r\n"
                                        "\r\n"
                                        "page_flag13=2\r\n"
                                        "font_wch005「本は開かれた。」\r\n"
                                        "endcl\r\n"
                                        "\r\n"
                                        "page_story>3\r\n"
                                        "placeno10.story=4.\r\n");
    EXPECT_TRUE(fs.empty()) << dump(fs);
}

// Only the capitals in the name are at fault here, as the content is a plain endcl. The finding
// concerns the file as a whole, so its place has no line number, and the message must give the
// lower-case name.
TEST(CheckLint, LooseFileInCapitalsIsNeverRead) {
    testsupport::ScratchDir dir(false);
    dir.write("text/PPL11.txt", "endcl\r\n");
    story::GameHost host;
    check::ScriptSet set = check::loadScriptSet();
    // Runs over the whole set, because looking up ppl11 alone gives the built-in script and not
    // this file.
    std::vector<Finding> fs = check::lintScripts(host, set);
    // Stops on an empty list, since fs[0] is read next.
    ASSERT_FALSE(fs.empty());
    EXPECT_EQ(fs[0].where, "text/PPL11.txt");
    EXPECT_NE(fs[0].what.find("text/ppl11.txt"), std::string::npos);
    // The built-in ppl11 is the one that counts.
    ASSERT_NE(set.find("ppl11"), nullptr);
    // Shows that the loose file did not take the built-in script's place in the set.
    EXPECT_FALSE(set.find("ppl11")->loose);
}

}  // namespace
