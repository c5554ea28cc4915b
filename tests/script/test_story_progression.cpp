// SPDX-License-Identifier: MIT
// The narrated chapters step by step: presses needed, sounds, pictures, narration lines, and what
// each chapter's end leaves behind.
#include <gtest/gtest.h>

#include <map>

#include "explore/effect_probe.h"
#include "platform/text.h"
#include "support/headless_game.h"

namespace {

// Shared set-up for the chapter tests: enter() brings the game to a chapter's first step, and
// press() makes one step and lets the clock run, after which the tests read the game's fields
// directly.
class StoryProgression : public ::testing::Test {
  protected:
    // Enters chapter `chapter` at `place` as the script command story=N. does.
    void enter(int chapter, int place) {
        g->gamestart();
        // gamestart() already opens chapter 2, so for that chapter `place` is not used. The others
        // go through action mode first and then start their own chapter.
        if (chapter != 2) {
            g->koudouon();
            g->storyno = chapter;
            g->placeno = place;
            // A picture name left from the opening would be shown instead of the place's own
            // background, such as bg009 for place 9.
            g->bgname.clear();
            g->storymodeon();
        }
        // Empties the error list, so that a later check sees only what the presses caused.
        g.errors();
    }
    // One press of the command button's key; the caption is let to rise a little.
    void press() {
        // Forgets the last sound, so that playing() can only name one started by this press.
        exploretest::EffectProbe::reset();
        g->keyPress('q');
        // Three ticks are 30 ms of virtual time.
        g.ticks(3);
    }
    std::string caption() { return plat::sjisToUtf8(g->scrollcaption->caption()); }

    // Declared before the game, so the scratch folder is the working directory when the form is
    // created, and is removed only after the form is gone.
    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
};

// The starting values are chosen so that an untouched field shows. Chapter 5 changes the command's
// caption but leaves the height at 77, and chapters 1 and 6 change neither.
TEST_F(StoryProgression, ChapterSettingsNameTheCommandAndTheCaptionHeight) {
    const struct {
        int chapter;
        int captiontopBefore;
        const char* verb;
        int captiontop;
    } cases[] = {{2, 50, "歩く", 88}, {3, 50, "記憶を辿る", 68}, {4, 50, "ページをめくる", 102},
                 {5, 77, "進む", 77}, {1, 77, "前のまま", 77},   {6, 77, "前のまま", 77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        g->Com1->setCaption(plat::utf8ToSjis("前のまま"));
        g->captiontop = c.captiontopBefore;
        g->storyno = c.chapter;
        g->advance_story_setting();
        EXPECT_EQ(plat::sjisToUtf8(g->Com1->caption()), c.verb);
        EXPECT_EQ(g->captiontop, c.captiontop);
    }
}

TEST_F(StoryProgression, ChapterTwoWalksFiftyNinePresses) {
    enter(2, 1);
    exploretest::EffectProbe probe(*g);
    // A picture stays until the next entry: bg101 comes at step 4 and holds through step 15.
    // Before step 4 the name is empty and place 1 shows its own bg001.
    const std::map<int, std::string> pictures = {{4, "bg101"},  {16, "bg102"}, {24, "bg103"},
                                                 {32, "bg104"}, {40, "bg105"}, {48, "bg106"}};
    std::string bg;
    for (int step = 1; step <= 58; ++step) {
        SCOPED_TRACE(step);
        // Taken before the press, because what is checked is the rise: step 8 adds one line, step
        // 9 none.
        const int lineBefore = g->mesline;
        press();
        EXPECT_EQ(exploretest::EffectProbe::playing(), "se_sand");
        EXPECT_EQ(g->storystep, step);
        if (pictures.count(step)) bg = pictures.at(step);
        EXPECT_EQ(g->bgname, bg);
        EXPECT_EQ(g->Bg->pictureName(), bg.empty() ? "bg001" : bg);
        // A narration line comes with every eighth press, and only then.
        EXPECT_EQ(g->mesline, step % 8 == 0 ? lineBefore + 1 : lineBefore);
        if (step < 8) {
            EXPECT_FALSE(g->scrollcaption->visible());
        }
        if (step == 8) {
            EXPECT_NE(caption().find("砂の丘"), std::string::npos) << caption();
        }
        EXPECT_EQ(g->mode, "story");
    }
    // Steps 8, 16 and so on up to 56 make seven readings.
    EXPECT_EQ(g->mesline, 7);  // story2 has six lines: the seventh caption is empty
    EXPECT_EQ(caption().find_first_not_of("\r\n"), std::string::npos) << caption();
    // Press 59 ends the chapter: it sets flag 1 and switches to action mode, but keeps bg106, so
    // place 1 is now drawn with the chapter's last picture.
    press();
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_EQ(g->flags[1], 1);
    EXPECT_EQ(g->placeno, 1);
    EXPECT_EQ(g->bgname, "bg106");
    EXPECT_EQ(g->Bg->pictureName(), "bg106");
    EXPECT_FALSE(g->scrollcaption->visible());
    EXPECT_EQ(g->ppl[1]->pictureName(), "ppl1");
    // Once in action mode the command does nothing more.
    g->keyPress('q');
    EXPECT_EQ(g->storystep, 59);
    EXPECT_TRUE(g.errors().empty());
}

TEST_F(StoryProgression, ChapterThreeRemembersInTwentyOnePresses) {
    enter(3, 9);
    exploretest::EffectProbe probe(*g);
    EXPECT_EQ(g->captiontop, 68);
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        press();
        EXPECT_EQ(exploretest::EffectProbe::playing(), "se_memory");
        EXPECT_EQ(g->mesline, step);
        // Step 10 gives bg201 and step 17 gives bg208. From step 18 the name is empty again and
        // the place's own bg009 returns.
        const std::string want = step >= 10 && step <= 17 ? "bg20" + std::to_string(step - 9) : "";
        EXPECT_EQ(g->bgname, want);
        EXPECT_EQ(g->Bg->pictureName(), want.empty() ? "bg009" : want);
        if (step <= 9) {
            // The script has nine lines with text. Later presses still move mesline on, to 20, but
            // their captions hold nothing except line breaks.
            EXPECT_NE(caption().find_first_not_of("\r\n "), std::string::npos);
        } else {
            EXPECT_EQ(caption().find_first_not_of("\r\n"), std::string::npos) << caption();
        }
    }
    press();
    EXPECT_EQ(g->mode, "koudou");
    // The chapter ends in another place than it began, and with an empty picture name, so bg005 is
    // drawn for place 5.
    EXPECT_EQ(g->placeno, 5);
    EXPECT_EQ(g->flags[11], 1);
    EXPECT_EQ(g->bgname, "");
    EXPECT_EQ(g->Bg->pictureName(), "bg005");
    EXPECT_FALSE(g->scrollcaption->visible());
    EXPECT_TRUE(g.errors().empty());
}

TEST_F(StoryProgression, ChapterFourTurnsThirteenPagesWithoutRedrawing) {
    enter(4, 10);
    exploretest::EffectProbe probe(*g);
    EXPECT_EQ(g->captiontop, 102);
    // A background set behind the chapter's back stays unseen: the place is never redrawn.
    g->bgname = "bg903";
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        press();
        EXPECT_EQ(exploretest::EffectProbe::playing(), "se_book");
        EXPECT_EQ(g->mesline, step);
        EXPECT_EQ(g->Bg->pictureName(), "bg010");
        EXPECT_NE(caption().find_first_not_of("\r\n "), std::string::npos);
    }
    press();
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_EQ(g->placeno, 4);
    EXPECT_EQ(g->flags[14], 1);
    // The last press clears the name set above before place 4 is drawn; otherwise bg903 would
    // cover bg004.
    EXPECT_EQ(g->bgname, "");
    EXPECT_EQ(g->Bg->pictureName(), "bg004");
    EXPECT_EQ(g->ppl[1]->pictureName(), "ppl3");
    EXPECT_TRUE(g.errors().empty());
}

// The silence is in the narration: each press has its walking sound, but no caption appears and no
// line is read, so mesline stays at 0.
TEST_F(StoryProgression, ChapterFiveGoesOnFortyEightPressesInSilence) {
    enter(5, 11);
    exploretest::EffectProbe probe(*g);
    // The picture changes on every eighth press. The sixth, bg306, falls on press 48, which also
    // ends the chapter, so it is checked after the loop.
    const std::map<int, std::string> pictures = {
        {8, "bg301"}, {16, "bg302"}, {24, "bg303"}, {32, "bg304"}, {40, "bg305"}};
    std::string bg;
    for (int step = 1; step <= 47; ++step) {
        SCOPED_TRACE(step);
        press();
        EXPECT_EQ(exploretest::EffectProbe::playing(), "se_walk");
        if (pictures.count(step)) bg = pictures.at(step);
        EXPECT_EQ(g->Bg->pictureName(), bg.empty() ? "bg011" : bg);
        EXPECT_FALSE(g->scrollcaption->visible());
        EXPECT_TRUE(g->Comf1->visible());
        EXPECT_EQ(g->mesline, 0);
    }
    press();
    EXPECT_EQ(g->mode, "koudou");
    // The place stays 11, and because bgname is kept, action mode shows bg306 there instead of
    // bg011.
    EXPECT_EQ(g->placeno, 11);
    EXPECT_EQ(g->flags[15], 1);
    EXPECT_EQ(g->bgname, "bg306");
    EXPECT_EQ(g->Bg->pictureName(), "bg306");
    EXPECT_EQ(g->obj[1]->pictureName(), "obj1");
    EXPECT_TRUE(g.errors().empty());
}

// A chapter number without steps of its own: advance_story() is called directly and may only raise
// storystep, here from 0 to 2. Picture name, flags and mode must come through unchanged.
TEST_F(StoryProgression, OtherChaptersOnlyCount) {
    g->gamestart();
    g->storyno = 7;
    g->bgname = "bg903";
    const auto flags = g->flags;
    g->advance_story();
    g->advance_story();
    EXPECT_EQ(g->storystep, 2);
    EXPECT_EQ(g->bgname, "bg903");
    EXPECT_EQ(g->flags, flags);
    EXPECT_EQ(g->mode, "story");
}

}  // namespace
