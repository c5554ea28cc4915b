// SPDX-License-Identifier: MIT
// velmora-check's contrast check: WCAG ratios, the reading of the pixels under a label's lines,
// and text found hard to read at its script line, however the game comes to show it there.
#include <gtest/gtest.h>

#include <set>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "support/headless_game.h"
#include "tools/check/contrast.h"
#include "tools/check/script_set.h"
#include "tools/story/game_host.h"

namespace {

using check::contrastRatio;
using check::relativeLuminance;

TEST(ContrastRatio, FollowsWcag) {
    struct Case {
        plat::Pixel a, b;
        double ratio;
    };
    for (const Case& c : {Case{plat::rgb(0, 0, 0), plat::rgb(255, 255, 255), 21.0},
                          Case{plat::rgb(255, 255, 255), plat::rgb(0, 0, 0), 21.0},
                          Case{plat::rgb(90, 120, 30), plat::rgb(90, 120, 30), 1.0},
                          // The greys either side of 4.5:1 on white.
                          Case{plat::rgb(0x77, 0x77, 0x77), plat::rgb(255, 255, 255), 4.48},
                          Case{plat::rgb(0x76, 0x76, 0x76), plat::rgb(255, 255, 255), 4.54},
                          // Pure green is far lighter than pure blue.
                          Case{plat::rgb(0, 255, 0), plat::rgb(0, 0, 0), 15.3},
                          Case{plat::rgb(0, 0, 255), plat::rgb(0, 0, 0), 2.44}})
        EXPECT_NEAR(contrastRatio(relativeLuminance(c.a), relativeLuminance(c.b)), c.ratio, 0.01)
            << std::hex << c.a << " on " << c.b;
}

// A window with one picture filling it and one label of black text over it.
struct TextOverPicture {
    plat::Form form;
    plat::Image* picture;
    plat::Label* text;

    // The picture is white, with a black band covering `darkShare` of the label's height at its
    // top.
    explicit TextOverPicture(double darkShare, plat::Pixel ink = plat::rgb(0, 0, 0)) {
        picture = form.create<plat::Image>("picture", 0, 0, 600, 360);
        text = form.create<plat::Label>("text", 100, 100, 300, 60, 13);
        text->setColour(ink);
        text->setCaption("Readable words\r\nSecond line");
        auto p = std::make_shared<plat::Picture>();
        p->width = 600;
        p->height = 360;
        p->kind = plat::Picture::Kind::Jpeg;
        p->pixels.assign(600 * 360, plat::rgb(255, 255, 255));
        const int lineH = plat::Font::get(13).lineHeight();
        const int dark = static_cast<int>(darkShare * 2 * lineH);
        for (int y = 100; y < 100 + dark; ++y)
            for (int x = 0; x < 600; ++x)
                p->pixels[static_cast<std::size_t>(y) * 600 + x] = plat::rgb(0, 0, 0);
        picture->setPicture(p, "test");
    }
};

TEST(MeasureText, NineInTenPixelsUnderTheLinesDecide) {
    // A thin dark band under the text is forgiven; a quarter of the box is not.
    for (double share : {0.0, 0.05}) {
        TextOverPicture t(share);
        check::TextContrast c = check::measureText(t.form, *t.text);
        EXPECT_TRUE(c.measured);
        EXPECT_NEAR(c.ratio, 21, 0.01) << share;
    }
    TextOverPicture t(0.25);
    EXPECT_NEAR(check::measureText(t.form, *t.text).ratio, 1, 0.01);
    // White text over the same mostly white picture is what fails.
    TextOverPicture w(0.05, plat::rgb(255, 255, 255));
    EXPECT_NEAR(check::measureText(w.form, *w.text).ratio, 1, 0.01);
}

TEST(MeasureText, ControlsLeftOutAreNotBehindTheText) {
    // A black copy of the text lying exactly beneath it (as the caption's copy does at rest)
    // is left out when asked, and counts as background when not.
    TextOverPicture t(0.0);
    auto* copy = t.form.create<plat::Label>("copy", 100, 100, 300, 60, 13);
    t.form.bringToFront(t.text);
    copy->setCaption("Readable words\r\nSecond line");
    EXPECT_NEAR(check::measureText(t.form, *t.text, {copy}).ratio, 21, 0.01);
    EXPECT_LT(check::measureText(t.form, *t.text).ratio, 21);
    EXPECT_TRUE(copy->visible());
    EXPECT_TRUE(t.text->visible());
}

TEST(MeasureText, BlankLinesAndEmptyLabelsAreNotRead) {
    TextOverPicture t(0.0);
    t.text->setCaption("");
    EXPECT_FALSE(check::measureText(t.form, *t.text).measured);
    t.text->setCaption(plat::utf8ToSjis("  \r\n\xE3\x80\x80\xE3\x80\x80"));
    EXPECT_FALSE(check::measureText(t.form, *t.text).measured);
    t.text->setVisible(false);
    t.text->setCaption("Words");
    EXPECT_FALSE(check::measureText(t.form, *t.text).measured);
}

std::string resourceBytes(const char* type, const char* name) {
    const plat::ResourceEntry* r = plat::findResource(type, name);
    return r ? std::string(reinterpret_cast<const char*>(r->data), r->size) : std::string();
}

struct Loose {
    const char* path;  // below the game's folder
    std::string bytes;
};

// The contrast findings of the built-in story with these loose files beside it.
std::vector<check::Finding> findingsWith(const std::vector<Loose>& files) {
    testsupport::ScratchDir dir(false);
    for (const Loose& f : files) dir.write(f.path, f.bytes);
    story::GameHost host;
    check::ScriptSet set = check::loadScriptSet();
    return check::contrastFindings(host, set);
}

std::string dump(const std::vector<check::Finding>& fs) {
    std::string s;
    for (const auto& f : fs) s += "  " + check::formatFinding(f) + "\n";
    return s;
}

TEST(ContrastCheck, TheBuiltInStoryReadsEverywhere) {
    std::vector<check::Finding> fs = findingsWith({});
    EXPECT_TRUE(fs.empty()) << dump(fs);
}

struct HardToRead {
    const char* why;
    std::vector<Loose> files;
    std::set<std::string> where;  // exactly these lines are found
    const char* expected;         // part of each message
};

void PrintTo(const HardToRead& c, std::ostream* os) { *os << c.why; }

class ContrastFaults : public ::testing::TestWithParam<HardToRead> {};

TEST_P(ContrastFaults, FoundAtItsLine) {
    const HardToRead& c = GetParam();
    std::vector<check::Finding> fs = findingsWith(c.files);
    std::set<std::string> where;
    for (const auto& f : fs) {
        where.insert(f.where);
        EXPECT_NE(f.what.find(c.expected), std::string::npos) << dump(fs);
        EXPECT_NE(f.what.find("below 4.5:1"), std::string::npos) << dump(fs);
    }
    EXPECT_EQ(where, c.where) << dump(fs);
}

// The night sky of bg901 is near-black: a loose picture made of it puts black narration out of
// sight.
INSTANTIATE_TEST_SUITE_P(
    Check, ContrastFaults,
    ::testing::Values(
        HardToRead{"chapter 2's last caption over a near-black loose bg106",
                   {{"files/bg106.jpg", resourceBytes("JPEG", "BG901")}},
                   {"story2:6"},
                   "the narration caption is hard to read: black text over bg106"},
        HardToRead{"a black page over a near-black loose picture of its place",
                   {{"files/bg004.jpg", resourceBytes("JPEG", "BG901")}},
                   {"ppl41:5", "ppl41:6", "ppl41:14"},
                   "the page is hard to read: black text over bg004"},
        HardToRead{"the pages at the ruin, over the background chapter 5 leaves there",
                   {{"files/bg306.jpg", resourceBytes("JPEG", "BG901")}},
                   {"obj111:1", "obj111:2", "obj111:3", "obj111:4"},
                   "black text over bg306"},
        HardToRead{"a loose script's black narration over a dark picture it sets itself",
                   {{"text/ppl41.txt",
                     plat::utf8ToSjis("font_bbg901ch000井戸の水が、闇の中で光っていた。\r\n"
                                      "font_w「白い字は、黒い窓の上なら読める。」\r\nendcl")}},
                   {"text/ppl41.txt:1"},
                   "the page is hard to read: black text over bg901"},
        HardToRead{"a page behind an if_ test the flags never take",
                   {{"text/ppl41.txt",
                     plat::utf8ToSjis("if_flag40=7/3\r\nendcl\r\nfont_bbg901ch000闇。\r\nendcl")}},
                   {"text/ppl41.txt:3"},
                   "black text over bg901"},
        HardToRead{"the title's white captions over a light loose title picture (the black ones "
                   "before the slide stand on the window's face and read)",
                   {{"files/title.jpg", resourceBytes("JPEG", "BG014")}},
                   {"story1:12", "story1:13", "story1:14", "story1:15"},
                   "white text over title"}));

}  // namespace
