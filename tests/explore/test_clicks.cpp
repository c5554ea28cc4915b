// SPDX-License-Identifier: MIT
// Clicks on people, objects and arrows: which script each starts, where an arrow leads, and the
// arrows' hover pictures.
#include <gtest/gtest.h>

#include <map>

#include "explore/effect_probe.h"
#include "support/headless_game.h"

namespace {

// Each test starts in action mode with an empty list of errors. Reading errors() also empties it,
// so the call in SetUp drops whatever the start of the game reported.
class Clicks : public ::testing::Test {
  protected:
    void SetUp() override {
        g->gamestart();
        g->koudouon();
        g.errors();
    }
    // Puts the game at a place as a finished conversation would leave it. mesmodeoff() has to come
    // last, because it composes the scene from the flags, place and background set just before.
    // All other flags go back to zero, so nothing carries over from an earlier case.
    void at(int place, const std::map<int, int>& flags, const std::string& bg = "") {
        g->flags = {};
        for (auto [n, v] : flags) g->flags[n] = v;
        g->placeno = place;
        g->bgname = bg;
        g->mesmodeoff();  // as at the end of a conversation
    }
    // Clicks by position at the middle of the control, as a player would, so the control must also
    // be the one found at that point. A left of 214 and a width of 21 give x = 224.
    void clickOn(plat::Control* c) {
        g.click(c->left() + c->width() / 2, c->top() + c->height() / 2);
    }

    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
};

// The script's name is the kind of icon, then the place, then the slot: ppl1 at place 12 starts
// "ppl121", and obj1 at place 11 starts "obj111".
TEST_F(Clicks, IconsStartTheScriptOfPlaceAndSlot) {
    const struct {
        int place;
        std::map<int, int> flags;
        std::string control, script;
    } cases[] = {
        {3, {{11, 1}}, "ppl1", "ppl31"},   {3, {{11, 1}}, "ppl2", "ppl32"},
        {12, {}, "ppl1", "ppl121"},        {13, {}, "ppl2", "ppl132"},
        {11, {{15, 1}}, "obj1", "obj111"}, {7, {}, "ppl3", "ppl73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        at(c.place, c.flags);
        clickOn(g->imageNamed(c.control));
        EXPECT_EQ(g->mesname, c.script);
        EXPECT_EQ(g->mode, "mes");
        EXPECT_TRUE(g.errors().empty());
    }
}

TEST_F(Clicks, AnyPointOfTheLastPlaceReadsItsPage) {
    at(14, {{17, 1}});
    // A point near the lower left corner, with no icon drawn there, still reaches object 1 of
    // place 14 and so starts "obj141".
    g.click(20, 340);
    EXPECT_EQ(g->mesname, "obj141");
    EXPECT_EQ(g->mode, "mes");
}

TEST_F(Clicks, ArrowToAPlaceComposesItWithItsOwnBackground) {
    // The probe has to exist before the click, since it swaps the game's sounds for tones that can
    // be told apart.
    exploretest::EffectProbe probe(*g);
    at(3, {{11, 1}}, "bg902");
    EXPECT_EQ(g->Bg->pictureName(), "bg902");
    clickOn(g->Move_d);
    EXPECT_EQ(g->placeno, 2);
    // The script's background holds only until the player leaves; the arrow empties bgname, so
    // place 2 appears with its own bg002.
    EXPECT_EQ(g->bgname, "");
    EXPECT_EQ(g->Bg->pictureName(), "bg002");
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_TRUE(g->Move_u->visible());
    EXPECT_FALSE(g->Move_d->visible());
    EXPECT_EQ(exploretest::EffectProbe::playing(), "se_move");
}

// Every click changes placeno, so at() sets the place anew before each one. The way up from place
// 5 needs flag 4 at 2.
TEST_F(Clicks, EveryArrowTakesItsOwnExit) {
    at(4, {});
    clickOn(g->Move_r);
    EXPECT_EQ(g->placeno, 3);
    at(4, {});
    clickOn(g->Move_l);
    EXPECT_EQ(g->placeno, 5);
    at(5, {{4, 2}});
    clickOn(g->Move_u);
    EXPECT_EQ(g->placeno, 6);
    at(13, {});
    clickOn(g->Move_d);
    EXPECT_EQ(g->placeno, 12);
}

// With these flags the way up is no ordinary place but a transition: the click starts a story
// script, which sets the chapter and the new place.
TEST_F(Clicks, TransitionsRunTheirScriptAndOpenTheNextChapter) {
    const struct {
        int place;
        std::map<int, int> flags;
        std::string script;
        int chapter, newPlace;
        std::string background;
    } cases[] = {
        {2, {{11, 3}, {13, 2}}, "story4", 4, 10, "bg010"},
        {8, {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}, "story3", 3, 9, "bg009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A new probe for each row starts from silence, so the tone heard comes from this row's
        // click and not from the one before.
        exploretest::EffectProbe probe(*g);
        at(c.place, c.flags);
        clickOn(g->Move_u);
        EXPECT_EQ(exploretest::EffectProbe::playing(), "se_move");
        EXPECT_EQ(g->storyno, c.chapter);
        EXPECT_EQ(g->placeno, c.newPlace);
        EXPECT_EQ(g->mode, "story");
        EXPECT_EQ(g->mesname, c.script);
        EXPECT_EQ(g->mesline, 0);
        EXPECT_EQ(g->Bg->pictureName(), c.background);
        EXPECT_TRUE(g.errors().empty());
    }
}

TEST_F(Clicks, ArrowsLightUpUnderThePointer) {
    at(7, {});
    for (plat::Image* arrow : {g->Move_r, g->Move_l}) {
        std::string lower = arrow == g->Move_r ? "move_r" : "move_l";
        g->mouseMove(arrow->left() + 2, arrow->top() + 2);
        EXPECT_EQ(arrow->pictureName(), lower + "_s");
        // A second move inside the same arrow must leave it lit; only the move to (300, 20),
        // outside both arrows, brings the plain picture back.
        g->mouseMove(arrow->left() + 3, arrow->top() + 5);
        EXPECT_EQ(arrow->pictureName(), lower + "_s");
        g->mouseMove(300, 20);
        EXPECT_EQ(arrow->pictureName(), lower);
    }
    EXPECT_TRUE(g.errors().empty());
}

}  // namespace
