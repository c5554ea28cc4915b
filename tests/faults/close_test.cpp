// SPDX-License-Identifier: MIT
// The window closed at every phase of the game: on the title, while a page is typed, during a
// chapter's narration, while the music fades out, and in a place. The game ends at once with
// nothing reported, and nothing of it runs afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "support/headless_game.h"

namespace {

struct Phase {
    const char* name;
    std::function<void(testsupport::HeadlessGame&)> reach;  // brings the game to the phase
};

void conversation(testsupport::HeadlessGame& g) {
    plat::app().guarded([&] {
        g->gamestart();
        g->placeno = 1;
        g->flags[1] = 1;
        g->koudouon();
    });
}

TEST(CloseWindow, AtEveryPhase) {
    const std::vector<Phase> phases = {
        {"title, picture rising", [](auto& g) { g.wait(300); }},
        {"title, narration caption", [](auto& g) { g.wait(9000); }},
        {"chapter narration", [](auto& g) {
             g.wait(500);
             g.click(300, 180);
             g.wait(1500);
         }},
        {"music fading out", [](auto& g) {
             g.wait(500);
             plat::app().guarded([&] { g->gamestart(); });
             g.wait(100);
         }},
        {"in a place", [](auto& g) { conversation(g); }},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        testsupport::ScratchDir dir;
        testsupport::HeadlessGame g;
        p.reach(g);
        g.errors();
        const std::string mode = g->mode;
        g->gameclose();
        EXPECT_TRUE(g->closed());
        EXPECT_TRUE(plat::app().terminated());
        const int tick = g->titletick, caption = g->captiontop, fade = g->midifade;
        g.wait(5000);
        EXPECT_EQ(g->mode, mode) << "the game went on after its window closed";
        EXPECT_EQ(g->titletick, tick);
        EXPECT_EQ(g->captiontop, caption);
        EXPECT_EQ(g->midifade, fade);
        EXPECT_EQ(g.errors(), std::vector<std::string>{});
    }
}

// Closed in the middle of typing a page (from a timer that fires between two typing steps):
// typing stops, clickmes returns, and mesbusy does not keep the dead game busy.
TEST(CloseWindow, WhileAPageIsTyped) {
    testsupport::ScratchDir dir;
    dir.write("text/ppl11.txt", std::string(200, 'a') + "\r\nsecond pageend\r\n");
    testsupport::HeadlessGame g;
    conversation(g);
    g.errors();
    plat::Application& a = plat::app();
    int steps = 0;
    const int id = a.addPeriodic(16, [&] {
        if (++steps == 5) g->gameclose();
    });
    a.guarded([&] {
        g->mesname = "ppl11";
        g->messagestart();
    });
    a.removePeriodic(id);
    EXPECT_TRUE(g->closed());
    EXPECT_GE(steps, 5);
    EXPECT_FALSE(g->mesbusy);
    EXPECT_LT(g->Meswin->caption().size(), 200u) << "typing went on after the window closed";
    EXPECT_EQ(g.errors(), std::vector<std::string>{});
}

}  // namespace
