// SPDX-License-Identifier: MIT
// A screen on which nothing moves shows no new frame, though the game's timers go on ticking
// and calling what they call; what moves is drawn again where it moves. Counted by the real
// event loop on the headless backend, whose waits let the virtual clock run.
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend_headless.h"
#include "platform/timer.h"
#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {

plat::HeadlessBackend& backend() {
    return dynamic_cast<plat::HeadlessBackend&>(plat::app().backend());
}

// Runs the event loop for `ms` of virtual time and returns the frames it showed.
int framesShownIn(std::uint32_t ms) {
    int before = backend().framesShown();
    plat::Timer stop("stop", ms);
    stop.onTimer = [] { plat::app().terminate(); };
    plat::app().run();
    return backend().framesShown() - before;
}

// The headless backend composing at scale 2, as the real window does at that scale.
class ScaledHeadless : public plat::HeadlessBackend {
  public:
    plat::View frameView() const override { return {2, false}; }
};

void press(HeadlessGame& g, int times) {
    for (int i = 0; i < times; ++i) g->keyPress('q');
}

// From the title to the first caption of chapter 2, which comes with the eighth step.
void toFirstCaption(HeadlessGame& g) {
    g.click(300, 200);
    press(g, 8);
}

void toActionMode(HeadlessGame& g) {
    g.click(300, 200);
    press(g, 59);  // the last step of chapter 2
}

}  // namespace

TEST(QuietScreens, AScreenOnWhichNothingMovesShowsNoNewFrame) {
    struct Screen {
        const char* name;
        std::function<void(HeadlessGame&)> reach;
        std::function<bool(TForm1&)> reached;
    };
    const Screen screens[] = {
        {"the title between two pages", [](HeadlessGame&) {},
         [](TForm1& f) { return f.mode == "title" && f.scrollcaption->visible(); }},
        {"a settled chapter caption", toFirstCaption,
         [](TForm1& f) {
             return f.mode == "story" && f.scrollcaption->visible() && f.Comf1->visible();
         }},
        {"action mode", toActionMode,
         [](TForm1& f) { return f.mode == "koudou" && f.ppl[1]->visible(); }},
        {"a conversation waiting for a click",
         [](HeadlessGame& g) {
             toActionMode(g);
             plat::Image* person = g->ppl[1];
             g.click(person->left() + person->width() / 2, person->top() + person->height() / 2);
         },
         [](TForm1& f) { return f.mode == "mes" && !f.mesbusy && f.Pagecursor->visible(); }},
    };
    for (const Screen& s : screens)
        for (int scale : {1, 2}) {
            ScratchDir dir;
            HeadlessGame g;
            if (scale == 2) plat::app().setBackend(std::make_unique<ScaledHeadless>());
            s.reach(g);
            g.wait(1000);  // whatever moved has come to rest
            ASSERT_TRUE(s.reached(*g)) << s.name;
            // The first frame is the whole window; in two seconds of ticking timers, no other.
            EXPECT_EQ(framesShownIn(2000), 1) << s.name << " at scale " << scale;
            EXPECT_EQ(backend().lastChanged(), plat::Rect({0, 0, 600 * scale, 360 * scale}));
            EXPECT_TRUE(g.errors().empty()) << s.name;
        }
}

TEST(QuietScreens, ARisingCaptionIsDrawnAgainInItsOwnColumnsOnly) {
    ScratchDir dir;
    HeadlessGame g;
    toFirstCaption(g);
    // Thirty ticks into its rise: the caption and its trailing copy are both moving.
    int rising = framesShownIn(300);
    EXPECT_GE(rising, 10);
    EXPECT_LE(rising, 1 + 300 / 16);
    plat::Rect last = backend().lastChanged();
    EXPECT_EQ(last.left, g->scrollcaption->left());
    EXPECT_EQ(last.width(), g->scrollcaption->width());
    EXPECT_LT(last.height(), 360 / 2);
}

TEST(QuietScreens, TheCommandButtonsFlashRepaintsTheButtonAlone) {
    ScratchDir dir;
    HeadlessGame g;
    toFirstCaption(g);
    g.wait(1000);
    g->mouseMove(40, 338);  // onto the button: its caption flashes for 50 ticks
    int flashing = framesShownIn(600);
    EXPECT_GE(flashing, 20);
    EXPECT_TRUE(g->Com1->bounds().contains(backend().lastChanged()));
    EXPECT_EQ(g->Com1->colour(), plat::rgb(37, 36, 34));  // the flash is over
}
