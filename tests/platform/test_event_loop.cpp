// SPDX-License-Identifier: MIT
// The event loop (Application::run) on the headless backend, where waiting for input lets the
// virtual clock run to the next timer: it shows a frame only when something changed, at most
// about 60 a second and only the part that changed, and it sleeps from one timer to the next.
// On a real clock the interface timers keep to one 10 ms beat.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "tools/midi/realtime_backend.h"

namespace {

// A form with one label on a background, run by the real loop on the headless backend.
struct Loop {
    Loop() {
        plat::app().reset();
        plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
        bg = form.create<plat::Label>("bg", 0, 0, 600, 360, 13);
        bg->setTransparent(false);
        bg->setBackColour(plat::rgb(30, 30, 60));
        label = form.create<plat::Label>("label", 100, 200, 80, 20, 13);
        label->setCaption("caption");
        plat::app().setMainForm(&form);
    }
    ~Loop() {
        plat::app().setMainForm(nullptr);
        plat::app().reset();
    }
    plat::HeadlessBackend& backend() {
        return dynamic_cast<plat::HeadlessBackend&>(plat::app().backend());
    }
    // Runs the loop for `ms` of virtual time.
    void run(std::uint32_t ms) {
        plat::Timer stop("stop", ms);
        stop.onTimer = [] { plat::app().terminate(); };
        plat::app().run();
    }
    plat::Form form;
    plat::Label* bg;
    plat::Label* label;
};

}  // namespace

TEST(EventLoop, ATimerThatChangesNothingShowsNoFrameAndTheLoopSleepsBetweenTicks) {
    Loop l;
    // What the command bar does on every tick once a caption has settled.
    plat::Timer tick("tick", 1);
    tick.onTimer = [&] {
        l.label->setVisible(true);
        l.label->setCaption("caption");
        l.form.bringToFront(l.label);
    };
    l.run(1000);
    EXPECT_EQ(l.backend().framesShown(), 1);  // the first, whole
    EXPECT_EQ(l.backend().lastChanged(), plat::Form::clientRect());
    // One wait from each tick to the next (100 ticks in a second), never a busy turn.
    EXPECT_LE(l.backend().waits(), 100);
    EXPECT_GE(l.backend().waits(), 99);
}

TEST(EventLoop, AMovingLabelIsShownAtMostSixtyTimesASecondAndOnlyWhereItMoved) {
    Loop l;
    plat::Timer tick("tick", 1);
    tick.onTimer = [&] { l.label->setTop(l.label->top() - 1); };
    l.run(1000);
    // 100 moves in a second, shown no closer than 16 ms apart.
    EXPECT_LE(l.backend().framesShown(), 1 + 1000 / 16);
    EXPECT_GE(l.backend().framesShown(), 50);
    plat::Rect last = l.backend().lastChanged();
    EXPECT_EQ(last.left, 100);
    EXPECT_EQ(last.width(), 80);
    // The label as it was a tick or two before the end, and the rows it left since the frame
    // before: not the window.
    EXPECT_GE(last.height(), 20);
    EXPECT_LE(last.height(), 20 + 2);
    EXPECT_GE(last.top - l.label->top(), 0);
    EXPECT_LE(last.top - l.label->top(), 3);
}

TEST(EventLoop, AQuietLoopShowsAChangeAtOnce) {
    Loop l;
    plat::Timer later("later", 500, true);
    later.onTimer = [&] {
        l.label->setColour(plat::rgb(255, 255, 255));
        later.setEnabled(false);
    };
    l.run(1000);
    EXPECT_EQ(l.backend().framesShown(), 2);
    EXPECT_EQ(l.backend().lastChanged(), l.label->bounds());
}

TEST(EventLoop, OnARealClockTimersKeepToOneBeat) {
    plat::app().reset();
    plat::app().setBackend(std::make_unique<RealTimeBackend>());
    // Started at moments apart, timers of one rate still fall due together.
    plat::Timer a("a", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const std::uint64_t beforeB = plat::app().nowMs();
    plat::Timer b("b", 1);
    const std::uint64_t afterB = plat::app().nowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    plat::Timer c("c", 80);
    EXPECT_EQ(a.next % 10, 0u);
    EXPECT_EQ(b.next % 10, 0u);
    EXPECT_EQ(c.next % 10, 0u);
    // The first beat at least a whole beat after the timer was made, and within two: bounded by
    // the clock read on either side, so a busy machine's delays cannot move the window.
    EXPECT_GE(b.next, beforeB + 10);
    EXPECT_LT(b.next, afterB + 20);
    plat::app().reset();
}

// A held timer does not fire, and once released goes on with what was left of its period: its
// ticks fall as if the time held had not passed.
TEST(EventLoop, AHeldTimerGoesOnWithWhatWasLeftOfItsPeriod) {
    Loop l;
    std::vector<std::uint64_t> ticks;
    plat::Timer t("t", 80);
    t.onTimer = [&] { ticks.push_back(plat::app().nowMs()); };
    plat::app().advance(50);
    t.setHeld(true);
    plat::app().advance(1000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(t.enabled());
    t.setHeld(false);
    plat::app().advance(29);
    EXPECT_TRUE(ticks.empty());
    plat::app().advance(1 + 80);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1080, 1160}));
}

// While the application is held, a handler that lets the loop run stands still inside
// processMessages(): timers not held go on, and it returns once the hold ends.
TEST(EventLoop, AHandlerInProcessMessagesStandsStillWhileTheApplicationIsHeld) {
    Loop l;
    plat::Timer game("game", 10);
    int gameTicks = 0;
    game.onTimer = [&] { ++gameTicks; };
    plat::Timer release("release", 500, false);
    release.onTimer = [&] {
        release.setEnabled(false);
        game.setHeld(false);
        plat::app().setHeld(false);
    };
    int steps = 0;
    std::uint64_t stepAfterHold = 0;
    // A handler typing twenty steps, held after the fifth.
    for (; steps < 20; ++steps) {
        if (steps == 5) {
            game.setHeld(true);
            plat::app().setHeld(true);
            release.setEnabled(true);
        }
        plat::app().processMessages();
        if (steps == 5) stepAfterHold = plat::app().nowMs();
        plat::app().sleep(16);
    }
    EXPECT_EQ(stepAfterHold, 5u * 16 + 500) << "the step waited for the release";
    EXPECT_FALSE(plat::app().held());
    // The game's timer ticked as in 304 ms of typing without a hold (10, 20, ... 300 ms).
    EXPECT_EQ(gameTicks, 30);
}
