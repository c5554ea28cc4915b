// SPDX-License-Identifier: MIT
// Skipping what was read, over the real game: while Ctrl is held (or 既読スキップ is on) pages
// read before go by without a click and at once, and it waits at the first page not read
// before, stops in action mode, when Ctrl is released, and while the menu is open.
#include <gtest/gtest.h>

#include "game/Unit1.h"
#include "menu_fixture.h"
#include "platform/text.h"
#include "platform/timer.h"

using testsupport::GameWithMenu;

namespace {

// The chapter 2 steps of a game started from the title, up to `steps` presses of q.
void playChapter2(GameWithMenu& g, int steps) {
    g.click(300, 200);
    for (int i = 0; i < steps; ++i) g.character('q');
}

// Waits in steps of 10 ms until `done` or `limitMs`; the time it took.
int waitUntil(GameWithMenu& g, const std::function<bool()>& done, int limitMs) {
    int t = 0;
    while (!done() && t < limitMs) {
        g.game.wait(10);
        t += 10;
    }
    return t;
}

void readConversation(GameWithMenu& g, const std::string& script) {
    g.game.startConversation(script);
    for (int i = 0; i < 20 && g.game->mode == "mes"; ++i) {
        g.game.wait(3000);
        g.click(300, 200);
    }
    ASSERT_EQ(g.game->mode, "koudou");
}

}  // namespace

TEST(Skip, ThroughAReadChapterItStopsAtTheFirstUnreadPage) {
    GameWithMenu g;
    // The first game reads the captions of steps 8, 16 and 24 (story2 lines 1 to 3).
    playChapter2(g, 24);
    g.game.wait(1000);
    g.game->gamestart();
    ASSERT_EQ(g.game->storystep, 0);

    plat::app().setCtrl(true);
    // Steps 8, 16 and 24 go by at once (a caption that rose would keep the button away for more
    // than half a second each); the caption of step 32 is new, and there it waits.
    const int took = waitUntil(
        g, [&] { return g.game->storystep >= 32; }, 5000);
    EXPECT_LT(took, 1000);
    g.game.wait(3000);
    EXPECT_EQ(g.game->storystep, 32);
    EXPECT_TRUE(g.game->Com1->visible()) << "the caption has settled and the button waits";
    EXPECT_EQ(plat::sjisToUtf8(g.game->scrollcaption->caption()).substr(0, 9), "夢の声");

    // The player takes it; the steps without a caption go by again, up to the next new one.
    g.character('q');
    waitUntil(
        g, [&] { return g.game->storystep >= 40; }, 5000);
    g.game.wait(3000);
    EXPECT_EQ(g.game->storystep, 40);

    // Released, nothing goes by itself.
    plat::app().setCtrl(false);
    g.character('q');
    g.game.wait(3000);
    EXPECT_EQ(g.game->storystep, 41);
    EXPECT_TRUE(g.game.errors().empty());
}

TEST(Skip, AReadChapterGoesByWithoutAClickAndStopsInActionMode) {
    GameWithMenu g;
    playChapter2(g, 59);
    ASSERT_EQ(g.game->mode, "koudou");
    g.game->gamestart();
    plat::app().setCtrl(true);
    waitUntil(
        g, [&] { return g.game->mode == "koudou"; }, 10000);
    EXPECT_EQ(g.game->mode, "koudou");
    EXPECT_EQ(g.game->storystep, 59);
    EXPECT_EQ(g.game->flags[1], 1);
    // In action mode the choice is the player's: nothing is clicked.
    g.game.wait(2000);
    EXPECT_EQ(g.game->mode, "koudou");
    EXPECT_TRUE(g.game.errors().empty());
}

TEST(Skip, AReadConversationIsTypedAtOnceAndTakenWithoutAClick) {
    GameWithMenu g;
    readConversation(g, "ppl11");
    const auto flags = g.game->flags;
    g.game->flags[1] = 1;  // the start page again

    plat::app().setCtrl(true);
    g.game.startConversation("ppl11");
    const int took = waitUntil(
        g, [&] { return g.game->mode == "koudou"; }, 10000);
    EXPECT_EQ(g.game->mode, "koudou");
    // Typed, its six pages take several seconds.
    EXPECT_LT(took, 300);
    EXPECT_EQ(g.game->flags, flags) << "every page did what it does";
    EXPECT_EQ(g.shell->reading().history().pages().size(), 12u);
}

// How long the first page of a conversation takes to show: typing lets the loop run, and on
// the headless backend its pauses move the clock.
std::uint64_t firstPageMs(GameWithMenu& g, const std::string& script) {
    const std::uint64_t before = plat::app().nowMs();
    g.game.startConversation(script);
    return plat::app().nowMs() - before;
}

TEST(Skip, WaitsAtAnUnreadPageOfAConversationWhichIsTypedAsEver) {
    std::uint64_t plain = 0;
    {
        GameWithMenu g;
        plain = firstPageMs(g, "ppl11");
    }
    GameWithMenu g;
    plat::app().setCtrl(true);
    EXPECT_EQ(firstPageMs(g, "ppl11"), plain);
    EXPECT_GT(plain, 300u);
    g.game.wait(5000);
    EXPECT_TRUE(g.game->Pagecursor->visible());
    EXPECT_EQ(g.game->mesline, 1) << "the new page waits for its click";
}

TEST(Skip, CtrlPressedWhileAReadPageIsTypedShowsTheRestAtOnce) {
    GameWithMenu g;
    readConversation(g, "ppl11");
    g.game->flags[1] = 1;
    plat::Timer press("press", 50);
    press.onTimer = [&] {
        plat::app().setCtrl(true);
        press.setEnabled(false);
    };
    const std::uint64_t took = firstPageMs(g, "ppl11");
    EXPECT_GE(took, 50u);
    EXPECT_LT(took, 100u) << "the rest of the page came at once";
    const std::string whole = g.game->Meswin->caption();
    EXPECT_NE(plat::sjisToUtf8(whole).find("ずいぶん長く歩いてきたようだ。」"), std::string::npos);
}

TEST(Skip, TheSettingSkipsAsCtrlDoesAndTheMenuHoldsIt) {
    GameWithMenu g;
    playChapter2(g, 59);
    g.game->gamestart();
    g.shell->settings().set("skip_read", 1);
    EXPECT_TRUE(g.shell->reading().skip().active());
    g.game.wait(200);
    const int step = g.game->storystep;
    EXPECT_GT(step, 0);
    // The menu open: the game stands still, skipping too.
    g.key(plat::Key::Escape);
    g.game.wait(2000);
    EXPECT_EQ(g.game->storystep, step);
    g.key(plat::Key::Escape);
    waitUntil(
        g, [&] { return g.game->mode == "koudou"; }, 10000);
    EXPECT_EQ(g.game->mode, "koudou");
    g.shell->settings().set("skip_read", 0);
    EXPECT_FALSE(g.shell->reading().skip().active());
}
