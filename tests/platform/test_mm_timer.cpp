// SPDX-License-Identifier: MIT
// The multimedia timer: its period holds without drift, and a kill is final once it returns,
// also when made from inside the callback and when the timer's thread goes on to serve the
// next timer; headless, it runs on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/mm_timer.h"
#include "platform/tick_count.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Probe {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Clock::time_point> calls;
    int stopAfter = 0;  // the callback kills its own timer on this call
    std::uint32_t id = 0;
    std::uint32_t killResult = 99;
    milliseconds work{0};
    std::atomic<bool> inside{false};
    std::thread::id thread;
    bool overlapped = false;           // a call began while another of the same probe ran
    Probe* startFromInside = nullptr;  // the callback that kills its timer starts this one
    std::uint32_t startedId = 0;

    bool waitFor(std::size_t n, milliseconds limit) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return calls.size() >= n; });
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
};

void tick(std::uint32_t id, std::uintptr_t user) {
    auto* p = reinterpret_cast<Probe*>(user);
    if (p->inside.exchange(true)) p->overlapped = true;
    std::size_t n;
    {
        std::lock_guard lock(p->mutex);
        p->calls.push_back(Clock::now());
        p->thread = std::this_thread::get_id();
        n = p->calls.size();
    }
    std::this_thread::sleep_for(p->work);
    if (p->stopAfter != 0 && static_cast<int>(n) == p->stopAfter) {
        p->killResult = plat::timeKillEvent(id);
        if (p->startFromInside)
            p->startedId =
                plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(p->startFromInside),
                                   plat::TIME_PERIODIC);
    }
    p->changed.notify_all();
    p->inside = false;  // last: the test may let go of the probe as soon as it sees this
}

TEST(MMTimer, KeepsItsPeriodWhenTheCallbackTakesTime) {
    // Calls fall on the grid start + k * 20 ms, a little late at most. A timer that waited a
    // period after each call would run 28 ms apart, and its calls would fall all over the grid.
    // Counting calls near a grid point, rather than timing the last one, keeps a busy machine's
    // odd late call from failing the test.
    Probe p;
    p.work = milliseconds(8);
    std::uint32_t id =
        plat::timeSetEvent(20, 20, tick, reinterpret_cast<std::uintptr_t>(&p), plat::TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(p.waitFor(25, milliseconds(5000)));
    EXPECT_EQ(plat::timeKillEvent(id), 0u);
    std::lock_guard lock(p.mutex);
    // The grid's origin is the timer thread's own start, which the test cannot see: try each
    // call as its stand-in and keep the best, so one late call (the first, say) cannot shift
    // the whole grid.
    int onGrid = 0;
    for (std::size_t origin = 0; origin < 25; ++origin) {
        int near = 0;
        for (std::size_t k = 0; k < 25; ++k) {
            auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(p.calls[k] - p.calls[origin])
                    .count();
            auto off = ((us % 20000) + 20000) % 20000;
            if (off < 4000 || off > 16000) ++near;
        }
        onGrid = std::max(onGrid, near);
    }
    EXPECT_GE(onGrid, 17) << "the period drifts";
}

TEST(MMTimer, KillWaitsForTheCallbackInProgressAndNoneStartsAfter) {
    Probe p;
    p.work = milliseconds(30);
    std::uint32_t id =
        plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&p), plat::TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    while (!p.inside) std::this_thread::yield();
    EXPECT_EQ(plat::timeKillEvent(id), 0u);
    EXPECT_FALSE(p.inside) << "kill returned while the callback still ran";
    std::size_t n = p.count();
    std::this_thread::sleep_for(milliseconds(60));
    EXPECT_EQ(p.count(), n);
    EXPECT_EQ(plat::timeKillEvent(id), 11u) << "a second kill finds no timer";
}

TEST(MMTimer, KillFromInsideTheCallbackReturnsAtOnceAndStopsTheTimer) {
    Probe p;
    p.stopAfter = 3;
    std::uint32_t id =
        plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&p), plat::TIME_PERIODIC);
    p.id = id;
    ASSERT_TRUE(p.waitFor(3, milliseconds(2000)));
    while (p.inside) std::this_thread::yield();  // a deadlocked kill would never get past here
    EXPECT_EQ(p.killResult, 0u);
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(p.count(), 3u);
}

TEST(MMTimer, OneShotFiresOnceAndRefusesBadArguments) {
    Probe p;
    std::uint32_t id =
        plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&p), plat::TIME_ONESHOT);
    ASSERT_TRUE(p.waitFor(1, milliseconds(2000)));
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(p.count(), 1u);
    plat::timeKillEvent(id);
    EXPECT_EQ(plat::timeSetEvent(0, 0, tick, 0, plat::TIME_PERIODIC), 0u);
    EXPECT_EQ(plat::timeSetEvent(5, 5, nullptr, 0, plat::TIME_PERIODIC), 0u);
}

// A timer's thread is kept for the next timer once the timer is killed (the MIDI player
// restarts its timer on every volume step). Each timer of a chain of starts and kills, with the
// kill made while a call is in progress or between calls, must get calls of its own only
// between its start and its kill, and none at the same time as another timer's.
TEST(MMTimer, AThreadKeptForTheNextTimerCallsOnlyTheTimerItServes) {
    struct Case {
        const char* name;
        milliseconds work;  // how long each call takes
        bool killDuringACall;
    };
    const Case cases[] = {
        {"killed between calls", milliseconds(0), false},
        {"killed while a call runs", milliseconds(15), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kTimers = 20;
        std::vector<std::unique_ptr<Probe>> probes;
        std::set<std::thread::id> threads;
        for (int i = 0; i < kTimers; ++i) {
            probes.push_back(std::make_unique<Probe>());
            Probe& p = *probes.back();
            p.work = c.work;
            std::uint32_t id = plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&p),
                                                  plat::TIME_PERIODIC);
            ASSERT_NE(id, 0u);
            ASSERT_TRUE(p.waitFor(2, milliseconds(2000)));
            if (c.killDuringACall)
                while (!p.inside) std::this_thread::yield();
            EXPECT_EQ(plat::timeKillEvent(id), 0u);
            EXPECT_FALSE(p.inside) << "kill returned while timer " << i << "'s call still ran";
            std::lock_guard lock(p.mutex);
            threads.insert(p.thread);
        }
        std::vector<std::size_t> counts;
        for (auto& p : probes) counts.push_back(p->count());
        std::this_thread::sleep_for(milliseconds(40));
        for (int i = 0; i < kTimers; ++i) {
            EXPECT_EQ(probes[i]->count(), counts[i]) << "timer " << i << " called after its kill";
            EXPECT_FALSE(probes[i]->overlapped);
        }
        EXPECT_EQ(threads.size(), 1u) << "each timer after the first should reuse the thread";
    }
}

// What the MIDI player's timer does when its handler stops and starts it again: the kill
// returns at once, the thread it frees serves the new timer, and the old one is never called
// again.
TEST(MMTimer, ACallbackCanKillItsOwnTimerAndStartTheNext) {
    Probe next;
    Probe first;
    first.stopAfter = 2;
    first.work = milliseconds(20);
    first.startFromInside = &next;
    std::uint32_t id = plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&first),
                                          plat::TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(next.waitFor(3, milliseconds(2000)));
    EXPECT_EQ(first.killResult, 0u);
    ASSERT_NE(first.startedId, 0u);
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(first.count(), 2u) << "the killed timer was called again";
    EXPECT_EQ(plat::timeKillEvent(first.startedId), 0u);
    EXPECT_FALSE(next.overlapped);
}

TEST(MMTimer, KillingAOneShotThatHasFiredLeavesTheTimerOnItsThreadRunning) {
    Probe once;
    std::uint32_t oneShot =
        plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&once), plat::TIME_ONESHOT);
    ASSERT_TRUE(once.waitFor(1, milliseconds(2000)));
    while (once.inside) std::this_thread::yield();
    std::this_thread::sleep_for(milliseconds(5));  // the one-shot lets go of its thread
    Probe later;
    std::uint32_t periodic = plat::timeSetEvent(
        5, 5, tick, reinterpret_cast<std::uintptr_t>(&later), plat::TIME_PERIODIC);
    ASSERT_TRUE(later.waitFor(1, milliseconds(2000)));
    EXPECT_EQ(plat::timeKillEvent(oneShot), 0u);
    const std::size_t n = later.count();
    EXPECT_TRUE(later.waitFor(n + 3, milliseconds(2000)))
        << "the late kill of the one-shot stopped the timer that now has its thread";
    EXPECT_EQ(plat::timeKillEvent(periodic), 0u);
    EXPECT_EQ(once.count(), 1u);
}

TEST(MMTimer, TimersRunningTogetherDoNotWaitForEachOther) {
    Probe slow;
    slow.work = milliseconds(200);
    Probe quick;
    std::uint32_t a = plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&slow),
                                         plat::TIME_PERIODIC);
    ASSERT_TRUE(slow.waitFor(1, milliseconds(2000)));
    std::uint32_t b = plat::timeSetEvent(5, 5, tick, reinterpret_cast<std::uintptr_t>(&quick),
                                         plat::TIME_PERIODIC);
    EXPECT_TRUE(quick.waitFor(5, milliseconds(150))) << "the quick timer waited for the slow one";
    EXPECT_EQ(plat::timeKillEvent(b), 0u);
    EXPECT_EQ(plat::timeKillEvent(a), 0u);
    std::lock_guard x(slow.mutex), y(quick.mutex);
    EXPECT_NE(slow.thread, quick.thread);
}

void throwing(std::uint32_t, std::uintptr_t user) {
    ++*reinterpret_cast<std::atomic<int>*>(user);
    throw std::runtime_error("handler failed");
}

TEST(MMTimer, AnExceptionFromTheCallbackDoesNotStopTheTimer) {
    std::atomic<int> calls{0};
    testing::internal::CaptureStderr();
    std::uint32_t id = plat::timeSetEvent(2, 2, throwing, reinterpret_cast<std::uintptr_t>(&calls),
                                          plat::TIME_PERIODIC);
    while (calls < 3) std::this_thread::yield();
    plat::timeKillEvent(id);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("handler failed"), std::string::npos);
    EXPECT_EQ(err.find("handler failed"), err.rfind("handler failed")) << "reported once per timer";
}

TEST(MMTimer, HeadlessTimerAndTickCountFollowTheVirtualClock) {
    plat::app().reset();
    plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
    std::vector<std::uint32_t> ticks;
    static std::vector<std::uint32_t>* seen;
    seen = &ticks;
    auto proc = [](std::uint32_t, std::uintptr_t) { seen->push_back(plat::GetTickCount()); };
    std::uint32_t start = plat::GetTickCount();
    std::uint32_t id = plat::timeSetEvent(5, 5, proc, 0, plat::TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    plat::app().advance(23);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{start + 5, start + 10, start + 15, start + 20}));
    EXPECT_EQ(plat::timeKillEvent(id), 0u);
    plat::app().advance(20);
    EXPECT_EQ(ticks.size(), 4u);
    plat::app().reset();
}

}  // namespace
