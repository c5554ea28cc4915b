// SPDX-License-Identifier: MIT
// Start-up and the title sequence: what FormCreate sets, the four cases of the title timer,
// and how the title ends.
#include <gtest/gtest.h>

#include "platform/load_ahead.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

TEST(StartUp, SetsTheTitleState) {
    ScratchDir dir;
    HeadlessGame g;
    EXPECT_EQ(g->mode, "title");
    EXPECT_EQ(g->storyno, 1);
    EXPECT_EQ(g->mesname, "story1");
    EXPECT_EQ(g->mesline, 0);
    EXPECT_TRUE(g->storymode);
    EXPECT_EQ(g->captiontop, 88);
    EXPECT_EQ(g->titlescroll, 57);
    EXPECT_TRUE(g->titletimer->enabled());
    EXPECT_TRUE(g->scrolltimer->enabled());
    EXPECT_TRUE(g->comtimer->enabled());
    // The title picture fills the window with its bottom 360 rows.
    EXPECT_EQ(g->Bg->pictureName(), "title");
    EXPECT_EQ(g->Bg->width(), 600);
    EXPECT_EQ(g->Bg->height(), 2000);
    EXPECT_EQ(g->Bg->top(), -1640);
    // Clicklabel lies over everything, so a click anywhere starts the game.
    EXPECT_EQ(g->stacking().back(), g->Clicklabel);
    // The game's name stands centred on the outer width (3-pixel frame without a window manager).
    EXPECT_EQ(g->scrollcaption->caption(), "Velmora");
    EXPECT_TRUE(g->scrollcaption->visible());
    EXPECT_EQ(g->scrollcaption->top(), 88);
    EXPECT_EQ(g->scrollcaption->left(), 606 / 2 - g->scrollcaption->width() / 2);
    EXPECT_EQ(g->scrollcaption_s->left(), g->scrollcaption->left());
    // Neither Size nor Maximize is left in the system menu.
    EXPECT_FALSE(g->resizable());
    EXPECT_FALSE(g->maximizable());
    EXPECT_TRUE(g.errors().empty());
}

TEST(StartUp, MissingAssetsAreReportedAndStartUpGoesOn) {
    ScratchDir dir(false);  // no files/: no effects, no music
    dir.write("files/title.jpg", "this is not a JPEG");
    HeadlessGame g;
    auto errors = g.errors();
    auto mentions = [&](const std::string& what) {
        for (auto& e : errors)
            if (e.find(what) != std::string::npos) return true;
        return false;
    };
    for (const char* f : {"se_sand.wav", "se_memory.wav", "se_book.wav", "se_walk.wav", "se_move.wav", "title.jpg", "1.mid"})
        EXPECT_TRUE(mentions(f)) << f;
    // The rest of start-up ran.
    EXPECT_EQ(g->mode, "title");
    EXPECT_TRUE(g->titletimer->enabled());
    EXPECT_EQ(g->Bg->top(), -1640);
    g.click(300, 200);
    EXPECT_EQ(g->mode, "story");
}

// What the program reads ahead while its window opens is what start-up would have read itself:
// the same picture and effects, and the same errors naming the same files; and start-up takes
// all of it, leaving nothing behind.
TEST(StartUp, WhatIsReadAheadIsWhatStartUpReadsItself) {
    struct Case {
        const char* what;
        bool withData;
        const char* title;  // a loose title.jpg, or none
    };
    for (const Case& c : {Case{"the game's files", true, nullptr},
                          Case{"no effects and a broken title picture", false, "not a JPEG"}}) {
        SCOPED_TRACE(c.what);
        struct Outcome {
            std::vector<std::string> errors;
            std::vector<plat::Pixel> title;
            std::vector<std::vector<float>> effects;
        };
        auto start = [&](bool ahead) {
            ScratchDir dir(c.withData);
            if (c.title) dir.write("files/title.jpg", c.title);
            if (ahead) TForm1::loadAhead();
            HeadlessGame g;
            Outcome o{g.errors(), {}, {}};
            if (g->Bg->picture()) o.title = g->Bg->picture()->pixels;
            for (auto* e : {&g->se_sand, &g->se_memory, &g->se_book, &g->se_walk, &g->se_move})
                o.effects.push_back(e->sound ? e->sound->samples : std::vector<float>{});
            for (const char* f : {"files/se_sand.wav", "files/se_move.wav"})
                EXPECT_FALSE(plat::takeEffectAhead(f)) << f << " left behind";
            return o;
        };
        const Outcome inPlace = start(false), ahead = start(true);
        EXPECT_EQ(ahead.errors, inPlace.errors);
        EXPECT_TRUE(ahead.title == inPlace.title);
        EXPECT_TRUE(ahead.effects == inPlace.effects);
        EXPECT_EQ(inPlace.title.empty(), c.title != nullptr);
        EXPECT_EQ(inPlace.effects[0].empty(), !c.withData);
    }
    const plat::ResourceEntry* title = plat::findResource("JPEG", "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(plat::takeJpegAhead({title->data, title->size}), nullptr) << "the title left behind";
}

// A title picture that cannot be read is reported, and takes nothing else with it: the
// background stays the size of the window, so the chapter's pictures and the places after the
// title are shown.
TEST(StartUp, ABrokenTitlePictureLeavesEveryLaterBackgroundVisible) {
    for (const char* broken : {"garbage", "empty"}) {
        SCOPED_TRACE(broken);
        ScratchDir dir;
        dir.write("files/title.jpg",
                  std::string(broken) == "empty" ? "" : "\xFF\xD8 not a JPEG at all");
        HeadlessGame g;
        const auto errors = g.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("title.jpg"), std::string::npos) << errors[0];
        g.click(300, 200);
        ASSERT_EQ(g->mode, "story");
        auto expectShown = [&](const std::string& picture) {
            EXPECT_EQ(g->Bg->pictureName(), picture);
            EXPECT_EQ(g->Bg->left(), 0);
            EXPECT_EQ(g->Bg->top(), 0);
            EXPECT_EQ(g->Bg->width(), 600);
            EXPECT_EQ(g->Bg->height(), 360);
            ASSERT_TRUE(g->Bg->picture());
            const plat::Picture frame = g->composeFrame();
            for (auto [x, y] : {std::pair{5, 5}, {595, 5}, {300, 150}})
                EXPECT_EQ(frame.at(x, y), g->Bg->picture()->at(x, y))
                    << picture << " at " << x << "," << y;
        };
        g->bgname = "bg101";
        g->showplace();
        expectShown("bg101");
        g->bgname.clear();
        g->placeno = 1;
        g->koudouon();
        expectShown("bg001");
        EXPECT_TRUE(g.errors().empty());
    }
}

// Case 1: the last page has been asked for; the game starts after 530 more ticks.
TEST(TitleTimer, FinalWaitStartsTheGame) {
    ScratchDir dir;
    HeadlessGame g;
    g->mesline = 16;
    g->Bg->setTop(0);
    g->titletick = 529;
    g->titletimerTimer();
    EXPECT_EQ(g->titletick, 530);
    EXPECT_EQ(g->mode, "title");
    g->titletimerTimer();
    EXPECT_EQ(g->mode, "story");
    EXPECT_EQ(g->titletick, 0);
    EXPECT_FALSE(g->titletimer->enabled());
}

// Case 2: the picture stands at its top; pages come every 596 ticks, the last after 582.
TEST(TitleTimer, ClosingNarrationPacing) {
    ScratchDir dir;
    HeadlessGame g;
    g->Bg->setTop(0);
    struct Case {
        int line, tickBefore;
        bool asks;
    } cases[] = {{12, 594, false}, {12, 595, true}, {14, 595, true}, {15, 580, false}, {15, 581, true},
                 {15, 595, false}};  // at 15 only exactly 582 asks: 596 is never reached again
    for (auto c : cases) {
        g->mesline = c.line;
        g->titletick = c.tickBefore;
        g->titletimerTimer();
        EXPECT_EQ(g->titletick, c.asks ? 0 : c.tickBefore + 1) << c.line << "/" << c.tickBefore;
        EXPECT_EQ(g->Bg->top(), 0);
    }
}

// Case 3: narration over the still picture, a page every 490 ticks.
TEST(TitleTimer, OpeningNarrationPacing) {
    ScratchDir dir;
    HeadlessGame g;
    g->mesline = 5;
    g->titletick = 488;
    g->titletimerTimer();
    EXPECT_EQ(g->titletick, 489);
    g->titletimerTimer();
    EXPECT_EQ(g->titletick, 0);
    EXPECT_EQ(g->Bg->top(), -1640);
}

// Case 4: from line 12 on the picture slides to its top in 53 ticks, clamped at 0.
TEST(TitleTimer, SlideReachesTheTopIn53Ticks) {
    ScratchDir dir;
    HeadlessGame g;
    g->mesline = 12;
    g->titletimerTimer();
    EXPECT_EQ(g->Bg->top(), -1640 + 57);
    EXPECT_EQ(g->titlescroll, 56);
    EXPECT_EQ(g->scrollcaption->colour(), plat::rgb(255, 255, 255));
    for (int i = 2; i <= 52; ++i) g->titletimerTimer();
    EXPECT_LT(g->Bg->top(), 0);
    g->titletimerTimer();  // the 53rd tick would overshoot to +3
    EXPECT_EQ(g->Bg->top(), 0);
    EXPECT_EQ(g->titlescroll, 4);
    // At the top, the timer counts towards the next page instead of moving.
    g->titletimerTimer();
    EXPECT_EQ(g->Bg->top(), 0);
    EXPECT_EQ(g->titletick, 1);
    // The step never falls below 1.
    g->Bg->setTop(-100);
    g->titlescroll = 1;
    g->titletimerTimer();
    EXPECT_EQ(g->titlescroll, 1);
    EXPECT_EQ(g->Bg->top(), -99);
}

// A click in any phase of the title starts the game at once, and the title never comes back.
TEST(TitleTimer, ClickInEveryPhaseStartsTheGame) {
    struct Phase {
        const char* name;
        int line, top, tick;
    } phases[] = {{"narration", 3, -1640, 100}, {"slide", 12, -800, 0}, {"closing", 13, 0, 300}, {"final", 16, 0, 200}};
    for (auto p : phases) {
        ScratchDir dir;
        HeadlessGame g;
        g->mesline = p.line;
        g->Bg->setTop(p.top);
        g->titletick = p.tick;
        g.click(300, 200);
        EXPECT_EQ(g->mode, "story") << p.name;
        EXPECT_EQ(g->storyno, 2) << p.name;
        EXPECT_EQ(g->placeno, 1) << p.name;
        EXPECT_FALSE(g->titletimer->enabled()) << p.name;
        g.wait(20000);
        EXPECT_EQ(g->titletick, 0) << p.name;
        EXPECT_EQ(g->mode, "story") << p.name;
    }
}

TEST(TitleTimer, EnterAndSpaceDoNothingInTheTitle) {
    ScratchDir dir;
    HeadlessGame g;
    g.ticks(100);
    int line = g->mesline, tick = g->titletick;
    g->keyPress('\r');
    g->keyPress(' ');
    EXPECT_EQ(g->mode, "title");
    EXPECT_EQ(g->mesline, line);
    EXPECT_EQ(g->titletick, tick);
    // q starts the game, as the command button would.
    g->keyPress('Q');
    EXPECT_EQ(g->mode, "title");
    g->keyPress('q');
    EXPECT_EQ(g->mode, "story");
}
