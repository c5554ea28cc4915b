// SPDX-License-Identifier: MIT
// Playing as players of today's story games expect, over the real game with the menu around it:
// auto-advance, the keyboard's focus in a place, the hidden message window, the pointer's look
// and going back to the title.
#include <gtest/gtest.h>

#include "game/Unit1.h"
#include "gui/auto_advance.h"
#include "gui/place_focus.h"
#include "menu_fixture.h"
#include "platform/app.h"

using plat::Key;
using testsupport::GameWithMenu;

namespace {

void toActionMode(GameWithMenu& g) {
    g.click(300, 200);
    for (int i = 0; i < 59; ++i) g.character('q');
    ASSERT_EQ(g.game->mode, "koudou");
}

std::pair<int, int> middleOf(plat::Control* c) {
    const plat::Rect r = c->bounds();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

gui::AutoAdvance& autoOf(GameWithMenu& g) { return g.shell->autoAdvance(); }

}  // namespace

TEST(AutoAdvance, ThePauseGrowsWithThePageAndShrinksWithTheSpeed) {
    using gui::AutoAdvance;
    for (int speed = 1; speed <= 5; ++speed) {
        EXPECT_LT(AutoAdvance::pauseMs(speed, 10), AutoAdvance::pauseMs(speed, 40)) << speed;
        if (speed > 1) {
            EXPECT_LT(AutoAdvance::pauseMs(speed, 30), AutoAdvance::pauseMs(speed - 1, 30)) << speed;
        }
    }
    EXPECT_EQ(AutoAdvance::pauseMs(0, 20), AutoAdvance::pauseMs(1, 20)) << "speeds are clamped";
}

// A page typed whole waits its pause, then goes; the next page is typed and waits again.
TEST(AutoAdvance, TakesAPageAfterItsPauseAndNotBefore) {
    GameWithMenu g;
    g.game.startConversation("ppl11");
    g.game.wait(3000);
    ASSERT_EQ(g.game->mesline, 1);
    ASSERT_TRUE(g.game->Pagecursor->visible());
    g.character(gui::Shell::kAutoKey);
    ASSERT_TRUE(autoOf(g).on());
    EXPECT_EQ(g.shell->notice().status(), "オート");
    const int chars = 40;  // line 1 holds some forty characters; the pause is longer than 1 s
    ASSERT_GT(gui::AutoAdvance::pauseMs(3, chars / 2), 1000u);
    g.game.wait(1000);
    EXPECT_EQ(g.game->mesline, 1) << "taken before its pause";
    g.game.wait(5000);
    EXPECT_GE(g.game->mesline, 2) << "not taken after its pause";
}

// Any click or key ends it, and does nothing more; so does opening the menu.
TEST(AutoAdvance, AClickAKeyOrTheMenuEndsIt) {
    const struct {
        const char* what;
        std::function<void(GameWithMenu&)> input;
        bool menuOpen;
    } cases[] = {
        {"a click", [](GameWithMenu& g) { g.click(300, 200); }, false},
        {"Enter", [](GameWithMenu& g) { g.key(Key::Enter); }, false},
        {"space", [](GameWithMenu& g) { g.character(' '); }, false},
        {"o again", [](GameWithMenu& g) { g.character(gui::Shell::kAutoKey); }, false},
        {"Escape", [](GameWithMenu& g) { g.key(Key::Escape); }, true},
    };
    for (const auto& c : cases) {
        GameWithMenu g;
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        autoOf(g).setOn(true);
        c.input(g);
        EXPECT_FALSE(autoOf(g).on()) << c.what;
        EXPECT_EQ(g.game->mesline, 1) << c.what << " also took the page";
        EXPECT_EQ(g.menu().isOpen(), c.menuOpen) << c.what;
        EXPECT_EQ(g.shell->notice().status(), "") << c.what;
    }
}

// オート in the menu closes it and turns auto on; the title has no オート.
TEST(AutoAdvance, TheMenusEntryTurnsItOn) {
    GameWithMenu g;
    g.key(Key::Escape);
    EXPECT_NE(g.menu().top()->choose("オート"), "") << "オート on the title";
    g.key(Key::Escape);
    g.game.startConversation("ppl11");
    g.key(Key::Escape);
    ASSERT_EQ(g.menu().top()->choose("オート"), "");
    EXPECT_FALSE(g.menu().isOpen());
    EXPECT_TRUE(autoOf(g).on());
    EXPECT_FALSE(g.game->paused);
}

// In a chapter the captions go on as if the command button were pressed at each step's end.
TEST(AutoAdvance, TakesAChaptersCaptionsByThemselves) {
    GameWithMenu g;
    g.click(300, 200);
    ASSERT_EQ(g.game->mode, "story");
    const int step = g.game->storystep;
    autoOf(g).setOn(true);
    g.game.wait(20000);
    EXPECT_GT(g.game->storystep, step + 1);
}

// In a place it stops, or, with auto_stop_in_place off, waits there: the player's click on a
// person then starts a conversation that goes on by itself.
TEST(AutoAdvance, StopsInAPlaceOrWaitsThereAsChosen) {
    for (bool stop : {true, false}) {
        GameWithMenu g;
        g.shell->settings().set("auto_stop_in_place", stop ? 1 : 0);
        toActionMode(g);
        autoOf(g).setOn(true);
        g.game.wait(1000);
        EXPECT_EQ(autoOf(g).on(), !stop) << stop;
        if (stop) continue;
        auto [x, y] = middleOf(g.game->ppl[1]);
        g.click(x, y);
        ASSERT_EQ(g.game->mode, "mes") << "the click in the place went to the game";
        const int first = g.game->mesline;
        g.game.wait(10000);
        EXPECT_GT(g.game->mesline, first) << "the conversation did not go on by itself";
        EXPECT_TRUE(autoOf(g).on());
    }
}

// Tab, Shift+Tab and the arrows move the focus between the place's people, objects and exits;
// Enter or space on it is a click on it.
TEST(PlaceFocus, TabMovesAFrameAndEnterOrSpaceActsAsAClick) {
    // A room with two people and a way out.
    auto toRoom = [](GameWithMenu& g) {
        toActionMode(g);
        plat::app().guarded([&] {
            g.game->placeno = 6;
            g.game->showplace();
        });
    };
    std::string clicked;
    {
        GameWithMenu g;
        toRoom(g);
        auto [x, y] = middleOf(g.game->ppl[1]);
        g.click(x, y);
        clicked = g.game->mesname + ":" + std::to_string(g.game->mesline);
        ASSERT_EQ(g.game->mode, "mes");
    }
    for (bool space : {false, true}) {
        GameWithMenu g;
        toRoom(g);
        const auto targets = gui::PlaceFocus(*g.game).targets();
        ASSERT_GE(targets.size(), 2u);
        g.key(Key::Tab);
        EXPECT_EQ(g.shell->notice().frame(), targets[0]->bounds());
        g.key(Key::Tab);
        EXPECT_EQ(g.shell->notice().frame(), targets[1]->bounds()) << "Tab did not move on";
        g.key(Key::BackTab);
        EXPECT_EQ(g.shell->notice().frame(), targets[0]->bounds()) << "Shift+Tab did not go back";
        g.key(Key::Right);
        g.key(Key::Left);
        EXPECT_EQ(g.shell->notice().frame(), targets[0]->bounds()) << "the arrows went astray";
        if (space)
            g.character(' ');
        else
            g.key(Key::Enter);
        EXPECT_EQ(g.game->mode, "mes");
        EXPECT_EQ(g.game->mesname + ":" + std::to_string(g.game->mesline), clicked)
            << "not what a click on the person opens";
        EXPECT_TRUE(g.shell->notice().frame().empty()) << "the frame stayed over the conversation";
    }
}

// h or the middle button hides the message window and the game stands still; any input shows it
// as it was, and does nothing else.
TEST(MessageHider, HOrTheMiddleButtonHidesTheWindowUntilAnyInput) {
    const struct {
        const char* what;
        std::function<void(GameWithMenu&)> hide;
    } cases[] = {
        {"h", [](GameWithMenu& g) { g.character(gui::Shell::kHideKey); }},
        {"middle button", [](GameWithMenu& g) { g.click(300, 200, plat::Button::Middle); }},
    };
    for (const auto& c : cases) {
        GameWithMenu g;
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        ASSERT_TRUE(g.game->meswin_f->visible());
        c.hide(g);
        EXPECT_FALSE(g.game->meswin_f->visible()) << c.what;
        EXPECT_FALSE(g.game->Meswin->visible()) << c.what;
        EXPECT_TRUE(g.game->paused) << c.what;
        g.key(Key::Enter);
        EXPECT_TRUE(g.game->meswin_f->visible()) << c.what;
        EXPECT_TRUE(g.game->Meswin->visible()) << c.what;
        EXPECT_TRUE(g.game->Pagecursor->visible()) << c.what;
        EXPECT_FALSE(g.game->paused) << c.what;
        EXPECT_EQ(g.game->mesline, 1) << c.what << ": the key that showed it took the page";
    }
    // Outside a conversation there is no window to hide, and h is passed on.
    GameWithMenu g;
    toActionMode(g);
    g.character(gui::Shell::kHideKey);
    EXPECT_FALSE(g.game->paused);
}

// The pointer is a hand over a person, an exit or a menu entry that can be taken, and the
// arrow over the ground or an entry that cannot.
TEST(Pointer, AHandOverWhatReactsToAClick) {
    GameWithMenu g;
    toActionMode(g);
    auto pointer = [&] { return g.shell->handPointer() ? "hand" : "arrow"; };
    auto [px, py] = middleOf(g.game->ppl[1]);
    plat::app().mouseMove(px, py);
    EXPECT_EQ(pointer(), "hand") << "over the person";
    plat::app().mouseMove(5, 5);
    EXPECT_EQ(pointer(), "arrow") << "over the ground";
    g.key(Key::Escape);
    auto [ex, ey] = middleOf(g.menu().top()->find("entry0"));  // 再開
    plat::app().mouseMove(ex, ey);
    EXPECT_EQ(pointer(), "hand") << "over 再開";
    auto [dx, dy] = middleOf(g.menu().top()->find("entry2"));  // セーブ, without saves
    plat::app().mouseMove(dx, dy);
    EXPECT_EQ(pointer(), "arrow") << "over an entry that cannot be taken";
}

// タイトルへ asks once, いいえ chosen; はい gives up the game for the title as at start-up,
// also from the middle of a page being typed (once it is done).
TEST(BackToTheTitle, AsksOnceThenShowsTheTitleAsAtStartUp) {
    GameWithMenu g;
    // Where the game stands and what it shows; not what the title's timers move meanwhile.
    auto gameAt = [](GameWithMenu& game) {
        const TForm1& f = *game.game;
        std::string out = f.mode + "|" + std::to_string(f.storyno) + "|" +
                          std::to_string(f.placeno) + "|" + f.mesname + "|" +
                          std::to_string(f.mesline) + "|" + f.bgname + "|" +
                          std::to_string(f.storystep) + "|";
        for (std::int32_t flag : f.flags) out += std::to_string(flag) + ",";
        for (const plat::Control* c : f.stacking())
            out += "|" + c->name() + (c->visible() ? "+" : "-") + c->pictureName();
        return out;
    };
    const std::string atStart = gameAt(g);
    toActionMode(g);
    bool typing = false;
    std::string no, yes;
    plat::Timer during("during", 100);
    during.onTimer = [&] {
        during.setEnabled(false);
        typing = g.game->mesbusy;
        g.key(Key::Escape);
        no = g.menu().top()->choose("タイトルへ");
        no += g.screen() + "/" + g.selected();
        g.key(Key::Enter);  // いいえ
        no += "/" + g.screen();
        yes = g.menu().top()->choose("タイトルへ");
        yes += g.menu().top()->choose("はい");
    };
    auto [x, y] = middleOf(g.game->ppl[1]);
    g.click(x, y);
    g.game.wait(100);
    EXPECT_TRUE(typing) << "the page was not being typed";
    EXPECT_EQ(no, "confirm/いいえ/menu");
    EXPECT_EQ(yes, "");
    EXPECT_FALSE(g.menu().isOpen());
    EXPECT_EQ(g.game->mode, "title");
    EXPECT_EQ(gameAt(g), atStart) << "not the title as at start-up";
    EXPECT_TRUE(g.shell->reading().history().pages().empty());
    EXPECT_TRUE(g.game.errors().empty());
}
