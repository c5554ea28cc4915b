// SPDX-License-Identifier: MIT
// The multimedia timer component: when it runs, what Elapsed measures, and how it stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "midi/mm_timer.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/tick_count.h"

using namespace midi;
using namespace std::chrono_literals;

namespace {
std::atomic<std::uint32_t> fakeTicks{0};
std::uint32_t fakeTickSource() { return fakeTicks.load(); }

struct RealClock {  // real timer threads: no headless application
    RealClock() { plat::app().reset(); }
};

// Spins (no sleep) until `cond`, so that the owner acts the moment the timer's thread lets it.
bool spinUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit = 2000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

bool waitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit = 2000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
}  // namespace

TEST(MMTimer, RunsOnlyWithAnIntervalAndAHandler) {
    RealClock clock;
    TMMTimer t;
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000u);
    EXPECT_FALSE(t.Running());  // nothing starts until a change or Loaded
    t.SetInterval(0);
    t.SetEnabled(false);
    t.SetEnabled(true);  // no interval: no timer, no error
    EXPECT_FALSE(t.Running());
    std::atomic<int> calls{0};
    t.OnTimer = [&](TMMTimer*) { ++calls; };
    EXPECT_FALSE(t.Running());  // assigning the handler starts nothing
    t.SetInterval(2);
    EXPECT_TRUE(t.Running());
    EXPECT_TRUE(waitFor([&] { return calls > 3; }));
    t.SetEnabled(false);
    const int stopped = calls;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls, stopped);  // no call runs or starts after disabling
    t.OnTimer = nullptr;  // assigned while stopped: the timer's thread reads it
    t.SetEnabled(true);   // no handler: no timer
    EXPECT_FALSE(t.Running());
    t.Loaded();
    EXPECT_FALSE(t.Running());
}

TEST(MMTimer, ElapsedMeasuresTheTickCounterAndWraps) {
    plat::setTickSource(&fakeTickSource);
    TMMTimer t;
    fakeTicks = 1000;
    EXPECT_EQ(t.Elapsed(), 0u);
    fakeTicks = 1030;
    EXPECT_EQ(t.Elapsed(), 30u);
    t.SetEnabled(true);  // no change, but the measurement restarts
    fakeTicks = 5000;
    EXPECT_EQ(t.Elapsed(), 0u);
    fakeTicks = 0xFFFFFFF0u;
    EXPECT_EQ(t.Elapsed(), 0xFFFFFFF0u - 5000u);
    fakeTicks = 0x10;
    EXPECT_EQ(t.Elapsed(), 0x20u);
    plat::setTickSource(nullptr);
}

// Stopped and started again keeping the clock: the first Elapsed after counts from the last
// one before, the time stopped included, where SetEnabled starts the measurement again.
TEST(MMTimer, SwitchingKeepingTheClockCountsTheTimeOff) {
    plat::setTickSource(&fakeTickSource);
    TMMTimer t;
    fakeTicks = 2000;
    EXPECT_EQ(t.Elapsed(), 0u);
    fakeTicks = 2005;
    EXPECT_EQ(t.Elapsed(), 5u);
    t.SetEnabledKeepingClock(false);
    fakeTicks = 2012;
    t.SetEnabledKeepingClock(true);
    fakeTicks = 2015;
    EXPECT_EQ(t.Elapsed(), 10u);
    t.SetEnabled(false);
    t.SetEnabled(true);
    fakeTicks = 2030;
    EXPECT_EQ(t.Elapsed(), 0u);
    plat::setTickSource(nullptr);
}

// Held keeping the clock, the timer keeps its periods: the ones that pass while it is held bring
// no call, and the calls after go on on the same periods (a fade holds the music's timer every
// 80 ms, at any moment of its 5 ms period). Any other change ends the hold for good.
TEST(MMTimer, HeldKeepingTheClockItGoesOnOnTheSamePeriods) {
    plat::Application& a = plat::app();
    a.reset();
    a.setBackend(std::make_unique<plat::HeadlessBackend>());
    std::vector<std::uint64_t> calls;
    std::vector<std::uint32_t> elapsed;
    {
        TMMTimer t;
        t.OnTimer = [&](TMMTimer* self) {
            calls.push_back(a.nowMs());
            elapsed.push_back(self->Elapsed());
        };
        t.SetInterval(5);  // calls at 5, 10, ...
        a.advance(12);
        t.SetEnabledKeepingClock(false);  // between two periods
        EXPECT_FALSE(t.Enabled());
        t.SetEnabledKeepingClock(false);  // held twice, as a volume change and its resend do
        a.advance(5);                     // the period at 15 passes
        t.SetEnabledKeepingClock(true);
        a.advance(8);
        EXPECT_EQ(calls, (std::vector<std::uint64_t>{5, 10, 20, 25}));
        EXPECT_EQ(elapsed, (std::vector<std::uint32_t>{0, 5, 10, 5}));

        t.SetEnabledKeepingClock(false);
        t.SetEnabled(false);  // stopped for good while held
        EXPECT_FALSE(t.Running());
        a.advance(20);
        EXPECT_EQ(calls.size(), 4u);
    }
    a.reset();
}

// The music's fade holds the timer while its last tick stops it (the song ends): the stop
// holds, whichever comes first, and the owner, seeing the song ended, does not start it again.
TEST(MMTimer, AHandlerStoppingItsHeldTimerStopsItForGood) {
    RealClock clock;
    std::atomic<int> calls{0};
    std::atomic<bool> playing{true};
    {
        TMMTimer t;
        t.OnTimer = [&](TMMTimer* self) {
            if (++calls % 3 == 0) {  // the song's end
                playing = false;
                self->SetEnabled(false);
            }
        };
        t.SetInterval(1);
        for (int round = 0; round < 100; ++round) {
            playing = true;
            t.SetEnabled(true);
            while (playing) {  // fade steps, as the player's volume change makes them
                const bool was = t.Enabled();
                t.SetEnabledKeepingClock(false);
                if (was && playing) t.SetEnabledKeepingClock(true);
            }
            ASSERT_TRUE(waitFor([&] { return !t.Running(); })) << "round " << round;
        }
        const int stoppedAt = calls;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(calls, stoppedAt) << "calls after the song ended";
    }
}

TEST(MMTimer, AHandlerErrorIsKeptAndTheTimerGoesOn) {
    RealClock clock;
    TMMTimer t;
    std::atomic<int> calls{0};
    t.OnTimer = [&](TMMTimer*) {
        if (++calls == 1) throw std::runtime_error("first call fails");
    };
    t.SetInterval(2);
    EXPECT_TRUE(waitFor([&] { return calls > 3; }));
    t.SetEnabled(false);
    EXPECT_EQ(t.TakeErrors(), std::vector<std::string>{"first call fails"});
}

TEST(MMTimer, StoppingFromInsideTheHandlerReturnsAtOnce) {
    RealClock clock;
    TMMTimer t;
    std::atomic<int> calls{0};
    t.OnTimer = [&](TMMTimer* self) {
        ++calls;
        self->SetEnabled(false);
    };
    t.SetInterval(2);
    EXPECT_TRUE(waitFor([&] { return !t.Enabled(); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls, 1);
}

TEST(MMTimer, DestroyingARunningTimerWaitsForItsHandler) {
    RealClock clock;
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    {
        TMMTimer t;
        t.OnTimer = [&](TMMTimer*) {
            inside = true;
            std::this_thread::sleep_for(30ms);
            finished = true;
        };
        t.SetInterval(1);
        ASSERT_TRUE(waitFor([&] { return inside.load(); }));
    }
    EXPECT_TRUE(finished);  // the call in progress ended before the timer was gone
}

// A handler that stops its own timer while the owner starts it again the moment it reads it
// stopped: whatever the interleaving, each start gives one call (one system timer), nothing
// runs after the last stop, and the timer can be destroyed.
TEST(MMTimer, OwnerRestartingWhileTheHandlerStopsKeepsOneTimer) {
    RealClock clock;
    constexpr int kRestarts = 1000;
    std::atomic<int> calls{0};
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    int stoppedAt = 0;
    {
        TMMTimer t;
        t.OnTimer = [&](TMMTimer* self) {
            if (++inside > 1) overlapped = true;
            ++calls;
            self->SetEnabled(false);
            --inside;
        };
        t.SetInterval(1);  // the first start
        int restarts = 0;
        for (; restarts < kRestarts; ++restarts) {
            ASSERT_TRUE(spinUntil([&] { return !t.Enabled(); }))
                << "after " << restarts << " restarts";
            t.SetEnabled(true);
        }
        ASSERT_TRUE(waitFor([&] { return !t.Enabled(); }));
        t.SetEnabled(false);
        stoppedAt = calls;
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(calls, stoppedAt) << "calls after the timer was stopped";
        EXPECT_EQ(stoppedAt, kRestarts + 1) << "each start must give exactly one call";
        EXPECT_FALSE(t.Running());
        // Destroyed while the same race runs once more.
        t.SetEnabled(true);
    }
    const int atDestruction = calls;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, atDestruction) << "calls after the timer was destroyed";
    EXPECT_FALSE(overlapped);
}
