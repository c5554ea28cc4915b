// SPDX-License-Identifier: MIT
// The rising narration caption: where it stops, how its grey copy trails and settles, the
// outgoing copy, and clearing.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {

// A game in story mode with no caption and the command bar hidden; ticks are called by hand.
struct CaptionGame {
    // The timer is switched off so that a caption moves only when a test calls scrolltimerTimer(),
    // which makes tick counts exact. The command bar is hidden last, after gamestart(), so that
    // Com1 turning visible later can be read as the sign that a caption has settled.
    CaptionGame() {
        g->gamestart();
        g->scrolltimer->setEnabled(false);
        g->clearcommand();
    }
    // Declared before g, so it is constructed first and destroyed last; the game's whole life lies
    // within that of its scratch folder.
    ScratchDir dir;
    HeadlessGame g;
};

}  // namespace

TEST(ScrollCaption, StopsAndSettlesAsTheTablesSay) {
    // The caption stops on the first tick that brings it to captiontop or above, which may be past
    // it: for 88 it rests at 86 on tick 48. The copy gets there later and is then set level with
    // the caption. For 102 the copy arrives at 98 on tick 53 and is moved back down to 101 on tick
    // 54.
    struct Case {
        int captiontop;
        int stopTick, stopTop;
        int copyTick, copyTop;
        int alignedTick;
    } cases[] = {{88, 48, 86, 55, 86, 56}, {68, 52, 66, 58, 68, 59}, {102, 45, 101, 53, 98, 54}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captiontop);
        CaptionGame cg;
        TForm1& f = *cg.g;
        f.captiontop = c.captiontop;
        f.create_scrollcaption(plat::utf8ToSjis("砂の海"));
        EXPECT_EQ(f.scrollcaption->top(), 360);
        EXPECT_EQ(f.scrollcaption_s->top(), 360);
        int stopTick = 0, stopTop = 0, copyTick = 0, copyTop = 0, shownTick = 0;
        for (int tick = 1; tick <= 120; ++tick) {
            // The tops before the tick are kept to tell a movement, and a crossing of captiontop,
            // from a label that is merely resting there.
            int capBefore = f.scrollcaption->top(), copyBefore = f.scrollcaption_s->top();
            f.scrolltimerTimer();
            if (tick <= 15) {
                EXPECT_EQ(f.scrollcaption_s->top(), 360) << tick;  // the copy waits
            }
            // Zero means "not stopped yet", since ticks count from 1. This check comes before
            // stopTick is set, so the tick that stops the caption must itself still move it.
            if (!stopTick) {
                EXPECT_LT(f.scrollcaption->top(), capBefore)
                    << tick;  // moves every tick until it stops
            }
            if (stopTick == 0 && f.scrollcaption->top() <= c.captiontop) {
                stopTick = tick;
                stopTop = f.scrollcaption->top();
            }
            // Only the tick on which the copy crosses captiontop from below counts, so its later
            // alignment with the caption does not change copyTop.
            if (!copyTick && copyBefore > c.captiontop &&
                f.scrollcaption_s->top() <= c.captiontop) {
                copyTick = tick;
                copyTop = f.scrollcaption_s->top();
            }
            // The command appears on the same tick on which the copy is aligned, so the tops must
            // already be equal here.
            if (!shownTick && f.Com1->visible()) {
                shownTick = tick;
                EXPECT_EQ(f.scrollcaption_s->top(), f.scrollcaption->top());
            }
        }
        EXPECT_EQ(stopTick, c.stopTick);
        EXPECT_EQ(stopTop, c.stopTop);
        EXPECT_EQ(copyTick, c.copyTick);
        EXPECT_EQ(copyTop, c.copyTop);
        EXPECT_EQ(shownTick, c.alignedTick);
        // At rest both stay where they are.
        EXPECT_EQ(f.scrollcaption->top(), c.stopTop);
        // The copy rests at the caption's top, not at its own copyTop. The latest alignment is on
        // tick 59 of 120, so at least 61 ticks have passed without a change.
        EXPECT_EQ(f.scrollcaption_s->top(), c.stopTop);
        EXPECT_TRUE(f.Comf1->visible());
    }
}

// gamestart() is not called here, unlike in CaptionGame. The caption still rises and settles, at
// the 86 that the table gives for a captiontop of 88, but settling must not bring up the command.
TEST(ScrollCaption, OnTheTitleScreenTheCommandStaysHidden) {
    ScratchDir dir;
    HeadlessGame g;
    g->scrolltimer->setEnabled(false);
    g->create_scrollcaption(plat::utf8ToSjis("題"));
    for (int i = 0; i < 100; ++i) g->scrolltimerTimer();
    EXPECT_EQ(g->scrollcaption->top(), 86);
    EXPECT_EQ(g->scrollcaption_s->top(), 86);
    EXPECT_FALSE(g->Com1->visible());
}

TEST(ScrollCaption, CentredAsABlockOnTheOuterWidth) {
    CaptionGame cg;
    TForm1& f = *cg.g;
    f.create_scrollcaption(plat::utf8ToSjis("短い\r\nずっと長い二行目の文\r\n中くらいの行"));
    const plat::Font& font = plat::Font::get(13);
    // The longest line is the middle one, so a width taken from the first or the last line would
    // fail.
    int widest = font.width("ずっと長い二行目の文");
    EXPECT_EQ(f.scrollcaption->width(), widest);
    EXPECT_EQ(f.outerWidth(), 606);  // no window manager here: 3 pixels a side
    // 303 is half of the outer width of 606. A widest line of 130 pixels, for instance, would put
    // the left edge at 303 - 65 = 238.
    EXPECT_EQ(f.scrollcaption->left(), 303 - widest / 2);
    EXPECT_EQ(f.scrollcaption_s->left(), f.scrollcaption->left());
    EXPECT_EQ(f.scrollcaption->linesUtf8().size(), 3u);
}

TEST(ScrollCaption, OutgoingCopySlidesOutOfTheWindow) {
    CaptionGame cg;
    TForm1& f = *cg.g;
    f.create_scrollcaption(plat::utf8ToSjis("前の頁"));
    // The caption is put at its resting place by hand instead of by ticks, and made bold to show
    // that the copy takes over the style as well as the text and position.
    f.scrollcaption->setTop(86);
    f.scrollcaption->setStyle(plat::FontStyle::Bold);
    f.fadeout_scrollcaption();
    EXPECT_TRUE(f.scrollfade);
    EXPECT_TRUE(f.scrollcaption_f->visible());
    EXPECT_EQ(f.scrollcaption_f->caption(), f.scrollcaption->caption());
    EXPECT_EQ(f.scrollcaption_f->left(), f.scrollcaption->left());
    EXPECT_EQ(f.scrollcaption_f->top(), 86);
    EXPECT_EQ(f.scrollcaption_f->style(), plat::FontStyle::Bold);
    EXPECT_EQ(f.scrollcaption_f->colour(), plat::rgb(185, 186, 179));  // keeps its own grey

    // A fixed height makes the end of the slide independent of the font. The copy rises 4 pixels a
    // tick: after 31 ticks its top is at -38 and 2 pixels still show; the 32nd tick takes it to
    // -42, wholly above the window, and scrollfade goes off.
    f.scrollcaption_f->setHeight(40);
    f.captiontop = 400;  // keep the caption itself still
    for (int tick = 1; tick <= 31; ++tick) f.scrolltimerTimer();
    EXPECT_EQ(f.scrollcaption_f->top(), 86 - 124);
    EXPECT_TRUE(f.scrollfade);
    f.scrolltimerTimer();
    EXPECT_EQ(f.scrollcaption_f->top(), -42);
    EXPECT_FALSE(f.scrollfade);
    // With scrollfade off, a further tick must leave the copy where it is.
    f.scrolltimerTimer();
    EXPECT_EQ(f.scrollcaption_f->top(), -42);
    EXPECT_TRUE(f.scrollcaption_f->visible());  // out of sight, not hidden
}

TEST(ScrollCaption, ClearHidesAllThreeAndANewCaptionStartsAfresh) {
    CaptionGame cg;
    TForm1& f = *cg.g;
    f.create_scrollcaption(plat::utf8ToSjis("一"));
    // Twenty ticks move the caption off its starting point and beyond the 15 ticks for which the
    // copy waits, so the new caption below has progress to reset.
    for (int i = 0; i < 20; ++i) f.scrolltimerTimer();
    f.fadeout_scrollcaption();
    f.clear_scrollcaption();
    for (plat::Label* l : {f.scrollcaption, f.scrollcaption_s, f.scrollcaption_f}) {
        EXPECT_FALSE(l->visible()) << l->name();
        EXPECT_FALSE(l->enabled()) << l->name();
        EXPECT_EQ(l->caption(), "") << l->name();
    }
    EXPECT_TRUE(f.scrollfade);  // the outgoing copy goes on moving, hidden
    f.create_scrollcaption(plat::utf8ToSjis("二"));
    EXPECT_EQ(f.scrollcount, 0);
    EXPECT_EQ(f.scrollcount_s, 0);
    EXPECT_EQ(f.scrollcaption->top(), 360);
    EXPECT_EQ(f.scrollcaption_s->top(), 360);
    EXPECT_TRUE(f.scrollcaption->visible());
}

// The real timer moves it: every 10 ms, only while scrolltimer is enabled.
TEST(ScrollCaption, MovesOnTheTimer) {
    CaptionGame cg;
    TForm1& f = *cg.g;
    f.create_scrollcaption(plat::utf8ToSjis("時"));
    // The constructor switched the timer off, so the first ten ticks must change nothing; the same
    // ten with it on raise the caption by 60 pixels.
    cg.g.ticks(10);
    EXPECT_EQ(f.scrollcaption->top(), 360);
    f.scrolltimer->setEnabled(true);
    cg.g.ticks(10);
    EXPECT_EQ(f.scrollcaption->top(), 300);
}
