// SPDX-License-Identifier: MIT
// The command button's flash, the key map and where a click goes in each mode.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {

constexpr int kButtonX = 40, kButtonY = 338;  // inside Com1/Comf1 (13, 326, 96 x 25)

// A game in story mode with the command button shown and the start-up flashes over.
struct StoryGame {
    StoryGame() {
        g->gamestart();
        g.ticks(60);
        g->showcommand();
        g.errors();
    }
    ScratchDir dir;
    HeadlessGame g;
};

plat::Pixel flashColour(int c) { return plat::rgb(237 - c, 236 - c, 234 - c); }

}  // namespace

TEST(CommandBar, ShowAndClear) {
    StoryGame s;
    TForm1& f = *s.g;
    f.clearcommand();
    for (plat::Control* c :
         {static_cast<plat::Control*>(f.Com1), static_cast<plat::Control*>(f.Comf1),
          static_cast<plat::Control*>(f.Com2), static_cast<plat::Control*>(f.Comf4)}) {
        EXPECT_FALSE(c->visible()) << c->name();
        EXPECT_FALSE(c->enabled()) << c->name();
    }
    f.showcommand();
    EXPECT_TRUE(f.Com1->visible());
    EXPECT_TRUE(f.Comf1->enabled());
    EXPECT_FALSE(f.Com3->visible());
    // The frame lies over its label, both on top of everything.
    const auto& order = f.stacking();
    EXPECT_EQ(order[order.size() - 1], f.Comf1);
    EXPECT_EQ(order[order.size() - 2], f.Com1);
}

TEST(CommandBar, FlashOnEnteringOnlyOnce) {
    StoryGame s;
    TForm1& f = *s.g;
    EXPECT_EQ(f.Com1->colour(), plat::rgb(37, 36, 34));  // at rest after start-up's flash
    s.g.form->mouseMove(kButtonX, kButtonY);
    EXPECT_TRUE(f.comhover[1]);
    EXPECT_EQ(f.comcount[1], 0);
    s.g.ticks(1);
    EXPECT_EQ(f.Com1->colour(), plat::rgb(233, 232, 230));
    // Moving about inside does not start it again.
    s.g.ticks(10);
    s.g.form->mouseMove(kButtonX + 20, kButtonY + 3);
    s.g.form->mouseMove(kButtonX + 30, kButtonY - 5);
    EXPECT_EQ(f.comcount[1], 44);
    s.g.ticks(1);
    EXPECT_EQ(f.Com1->colour(), flashColour(48));
    // Back at rest on the 50th tick, and it stays there.
    s.g.ticks(38);
    EXPECT_EQ(f.comcount[1], 200);
    EXPECT_EQ(f.Com1->colour(), plat::rgb(37, 36, 34));
    s.g.ticks(30);
    EXPECT_EQ(f.Com1->colour(), plat::rgb(37, 36, 34));
    // Leaving and coming back flashes again.
    s.g.form->mouseMove(300, 100);
    EXPECT_FALSE(f.comhover[1]);
    EXPECT_EQ(f.comcount[1], 200);
    s.g.form->mouseMove(kButtonX, kButtonY);
    EXPECT_EQ(f.comcount[1], 0);
}

TEST(CommandBar, AClickThenAMoveInsideFlashesAgain) {
    StoryGame s;
    TForm1& f = *s.g;
    s.g.form->mouseMove(kButtonX, kButtonY);
    s.g.ticks(60);
    const int stepBefore = f.storystep;
    s.g.form->click(kButtonX, kButtonY);
    EXPECT_FALSE(f.comhover[1]);
    EXPECT_GT(f.storystep, stepBefore);  // the click advanced the narration
    EXPECT_EQ(f.comcount[1], 200);
    if (f.mode == "story" && f.Comf1->visible()) {
        s.g.form->mouseMove(kButtonX + 1, kButtonY);
        EXPECT_EQ(f.comcount[1], 0);
    }
    // The same through the handlers, whatever the step did to the button.
    f.comhover[1] = false;
    f.ComMouseMove(f.Comf1);
    f.comcount[1] = 100;
    f.ComMouseMove(f.Comf1);
    EXPECT_EQ(f.comcount[1], 100);
    f.Com1Click();
    f.ComMouseMove(f.Comf1);
    EXPECT_EQ(f.comcount[1], 0);
}

TEST(CommandBar, KeysInTitleMode) {
    struct Case {
        char key;
        const char* modeAfter;
    } cases[] = {{'Q', "title"}, {'\r', "title"}, {' ', "title"}, {'w', "title"},
                 {'e', "title"}, {'r', "title"},  {'a', "title"}, {'q', "story"}};
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        ScratchDir dir;
        HeadlessGame g;
        g->keyPress(c.key);
        EXPECT_EQ(g->mode, c.modeAfter);
        EXPECT_EQ(g->mesline, 0);
        EXPECT_TRUE(g.errors().empty());
    }
}

TEST(CommandBar, KeysInStoryMode) {
    StoryGame s;
    TForm1& f = *s.g;
    const int step = f.storystep;
    const int line = f.mesline;
    for (char k : {'\r', ' ', 'Q', 'w', 'e', 'r', 'a'}) f.keyPress(k);
    EXPECT_EQ(f.storystep, step);
    EXPECT_EQ(f.mesline, line);
    EXPECT_EQ(f.mode, "story");
    // q advances also while the button is hidden.
    f.clearcommand();
    f.keyPress('q');
    EXPECT_GT(f.storystep, step);
}

TEST(CommandBar, KeysAndClicksInMessageAndActionMode) {
    ScratchDir dir;
    dir.write("text/ppl99.txt", plat::utf8ToSjis("一頁目\r\n二頁目\r\n三頁目\r\nendcl\r\n"));
    HeadlessGame g;
    g->gamestart();
    g->koudouon();
    // Action mode: a click on the background and the command keys do nothing.
    g.click(300, 200);
    for (char k : {'q', 'w', '\r', ' '}) g->keyPress(k);
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_EQ(g->storyno, 2);

    g->mesname = "ppl99";
    g->messagestart();
    EXPECT_EQ(g->mesline, 1);
    g->keyPress('\r');
    EXPECT_EQ(g->mesline, 2);
    g->keyPress(' ');
    EXPECT_EQ(g->mesline, 3);
    for (char k : {'q', 'w', 'e', 'r', 'a', 'Q'}) g->keyPress(k);
    EXPECT_EQ(g->mesline, 3);
    EXPECT_EQ(g->mode, "mes");
    // A click anywhere reaches Clicklabel, which lies over everything.
    g.click(500, 20);
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_TRUE(g.errors().empty());
}

TEST(CommandBar, AClickAnywhereOnTheTitleStartsTheGame) {
    for (auto [x, y] : {std::pair{5, 5}, std::pair{300, 180}, std::pair{595, 355}}) {
        ScratchDir dir;
        HeadlessGame g;
        g.ticks(700);  // some way into the narration
        g.click(x, y);
        EXPECT_EQ(g->mode, "story");
        EXPECT_EQ(g->storyno, 2);
        EXPECT_FALSE(g->titletimer->enabled());
    }
}
