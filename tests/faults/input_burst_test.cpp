// SPDX-License-Identifier: MIT
// A player who clicks and presses keys as fast as possible: during the typing of a page (every
// typing step gets clicks, Enter, space and q) and while narration captions rise. Each page is
// still typed whole and in order, no page is skipped or shown twice, and the game ends up where
// calm input would have taken it.
#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace {

// Fires a burst of input at every step of the virtual clock while it is installed.
class Burst {
public:
    Burst(testsupport::HeadlessGame& g, int periodMs) : g_(g) {
        id_ = plat::app().addPeriodic(periodMs, [this] {
            ++fired;
            g_.click(300, 180);
            g_->keyPress('\r');
            g_->keyPress(' ');
            g_->keyPress('q');
            g_.click(60, 338);  // the command button
        });
    }
    ~Burst() { plat::app().removePeriodic(id_); }
    int fired = 0;

private:
    testsupport::HeadlessGame& g_;
    int id_;
};

TEST(InputBurst, DuringTyping) {
    testsupport::ScratchDir dir;
    const std::string page1(60, 'a'), page2(60, 'b');
    dir.write("text/ppl11.txt", page1 + "\r\n" + page2 + "\r\nlast pageend\r\n");
    testsupport::HeadlessGame g;
    plat::app().guarded([&] {
        g->gamestart();
        g->placeno = 1;
        g->flags[1] = 1;
        g->koudouon();
    });
    g.errors();
    {
        Burst burst(g, 5);
        plat::app().guarded([&] {
            g->mesname = "ppl11";
            g->messagestart();
        });
        EXPECT_GT(burst.fired, 10) << "the burst did not reach the typing";
    }
    // The first page was typed whole; the clicks during it did not start another.
    EXPECT_EQ(g->mesline, 1);
    EXPECT_EQ(g->Meswin->caption().substr(0, page1.size()), page1);
    EXPECT_FALSE(g->mesbusy);
    EXPECT_TRUE(g->Pagecursor->visible());
    g.click(300, 180);
    EXPECT_EQ(g->mesline, 2);
    EXPECT_EQ(g->Meswin->caption().substr(0, page2.size()), page2);
    g.click(300, 180);
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_EQ(g.errors(), std::vector<std::string>{});
}

// Clicks and keys every few milliseconds through the title and a whole chapter's captions: the
// chapter is told to its end once, and the game arrives in the place that follows it.
TEST(InputBurst, DuringCaptions) {
    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
    g.errors();
    {
        Burst burst(g, 7);
        for (int i = 0; i < 600 && g->mode != "koudou"; ++i) g.wait(100);
        EXPECT_GT(burst.fired, 20) << "the burst did not reach the captions";
    }
    EXPECT_EQ(g->mode, "koudou") << "chapter 2 never ended under rapid input";
    EXPECT_EQ(g->storyno, 2);
    EXPECT_EQ(g->flags[1], 1) << "the chapter's end was skipped or done twice";
    EXPECT_FALSE(g->mesbusy);
    EXPECT_EQ(g.errors(), std::vector<std::string>{});
}

}  // namespace
