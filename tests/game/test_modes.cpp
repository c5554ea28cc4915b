// SPDX-License-Identifier: MIT
// The four modes and the operations that switch between them.
#include <gtest/gtest.h>

#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {
// Puts the form into one mode after another and checks the fields, timers and stacking order each
// switch leaves behind. The tests first give fields values that the switch must replace, so a
// forgotten reset shows. Stacking runs from the bottom at index 0 to the top at the last index;
// stackIndex finds a control there by its address and gives -1 when it is absent. Each test makes
// its ScratchDir before the game, which reads its files from there at start-up.
int stackIndex(TForm1& f, const plat::Control* c) {
    const auto& s = f.stacking();
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == c) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(Modes, GamestartSetsChapterTwoAndKeepsBgname) {
    ScratchDir dir;
    HeadlessGame g;
    // Each flag gets its own nonzero number, so one that is not cleared fails and shows which it
    // was.
    for (int i = 1; i <= 50; ++i) g->flags[i] = i;
    // A name set by hand, to show that gamestart leaves it alone while it resets the rest.
    g->bgname = "bg902";
    g->gamestart();
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(g->flags[i], 0) << i;
    EXPECT_EQ(g->storyno, 2);
    EXPECT_EQ(g->placeno, 1);
    EXPECT_EQ(g->bgname, "bg902");
    EXPECT_EQ(g->mode, "story");
    // The script name is built from the chapter: storyno 2 gives story2.
    EXPECT_EQ(g->mesname, "story2");
    EXPECT_EQ(g->mesline, 0);
    EXPECT_EQ(g->storystep, 0);
    EXPECT_TRUE(g->storymode);
    EXPECT_FALSE(g->titletimer->enabled());
    EXPECT_EQ(g->titletick, 0);
    EXPECT_EQ(g->midifade, 2);  // the title music fades out
    EXPECT_FALSE(g->Bg->autoSize());
    EXPECT_EQ(g->Bg->top(), 0);
    EXPECT_TRUE(g->scrolltimer->enabled());
    EXPECT_EQ(g->scrollcaption->colour(), plat::rgb(0, 0, 0));
    // The command button is shown, on top.
    EXPECT_TRUE(g->Com1->visible());
    EXPECT_TRUE(g->Comf1->visible());
    EXPECT_EQ(g->stacking().back(), g->Comf1);
}

TEST(Modes, MessageModeOnAndOff) {
    ScratchDir dir;
    HeadlessGame g;
    g->gamestart();
    g->koudouon();
    // Not 0, so the check after mesmodeon proves a reset.
    g->mesline = 7;
    g->mesmodeon();
    EXPECT_EQ(g->mode, "mes");
    EXPECT_EQ(g->mesline, 0);
    EXPECT_TRUE(g->meswin_f->visible());
    EXPECT_TRUE(g->Meswin->visible());
    // meswin_f < Meswin < Chara < Pagecursor < Clicklabel, all at the top.
    int n = static_cast<int>(g->stacking().size());
    // With n controls the top one is at n - 1. Clicklabel must be there to catch a click anywhere
    // in the window.
    EXPECT_EQ(stackIndex(*g, g->Clicklabel), n - 1);
    EXPECT_EQ(stackIndex(*g, g->Pagecursor), n - 2);
    EXPECT_EQ(stackIndex(*g, g->Chara), n - 3);
    EXPECT_EQ(stackIndex(*g, g->Meswin), n - 4);
    EXPECT_EQ(stackIndex(*g, g->meswin_f), n - 5);

    // Shown by hand first; otherwise the later check that it is hidden could pass without
    // mesmodeoff doing anything.
    g->Pagecursor->setVisible(true);
    g->mesline = 4;
    g->mesmodeoff();
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_EQ(g->mesline, 0);
    EXPECT_FALSE(g->meswin_f->visible());
    EXPECT_FALSE(g->Meswin->visible());
    EXPECT_FALSE(g->Chara->visible());
    EXPECT_FALSE(g->Pagecursor->visible());
    // At the bottom it no longer covers the controls that action mode needs to click.
    EXPECT_EQ(stackIndex(*g, g->Clicklabel), 0);
    EXPECT_FALSE(g->storymode);
    EXPECT_FALSE(g->scrolltimer->enabled());
    EXPECT_FALSE(g->Com1->visible());
    EXPECT_FALSE(g->Comf1->visible());
}

TEST(Modes, StoryModeForAnyChapter) {
    ScratchDir dir;
    HeadlessGame g;
    g->gamestart();
    g->koudouon();
    // A chapter other than the one gamestart sets, so story3 can only come from storyno. The 5 and
    // 9 below must both go back to 0.
    g->storyno = 3;
    g->mesline = 5;
    g->storystep = 9;
    g->storymodeon();
    EXPECT_EQ(g->mode, "story");
    EXPECT_TRUE(g->storymode);
    EXPECT_EQ(g->mesname, "story3");
    EXPECT_EQ(g->mesline, 0);
    EXPECT_EQ(g->storystep, 0);
    EXPECT_TRUE(g->scrolltimer->enabled());
}

// The command entry points in each mode.
TEST(Modes, CommandButtonsByMode) {
    ScratchDir dir;
    {
        HeadlessGame g;
        g->cmdbutton2();  // title: looks for a save, changes nothing
        // Written between the two calls, so cmdbutton2 is tried both without and with a save file.
        dir.write("files/save.dat", "x");
        g->cmdbutton2();
        g->cmdbutton3();
        g->cmdbutton4();
        g->cmdbuttonmenu();
        EXPECT_EQ(g->mode, "title");
        // Still the title's chapter: none of the calls above started the game.
        EXPECT_EQ(g->storyno, 1);
        g->cmdbutton1();
        EXPECT_EQ(g->mode, "story");
        // Read after the game has started, so the next call is measured by itself.
        int step = g->storystep;
        g->cmdbutton1();
        EXPECT_EQ(g->storystep, step + 1);  // story: one step of the chapter
        g->koudouon();
        g->cmdbutton1();
        g->cmdbutton2();
        EXPECT_EQ(g->mode, "koudou");
        // The count is unchanged from story mode, so neither button advanced the chapter in action
        // mode.
        EXPECT_EQ(g->storystep, step + 1);
    }
}
