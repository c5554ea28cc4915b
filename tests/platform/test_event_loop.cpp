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
    plat::Timer b("b", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    plat::Timer c("c", 80);
    EXPECT_EQ(a.next % 10, 0u);
    EXPECT_EQ(b.next % 10, 0u);
    EXPECT_EQ(c.next % 10, 0u);
    std::uint64_t now = plat::app().nowMs();
    EXPECT_GE(b.next, now + 10);
    EXPECT_LT(b.next, now + 20);
    plat::app().reset();
}
