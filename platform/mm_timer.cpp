// SPDX-License-Identifier: MIT
// The multimedia timer: timers served by threads that are kept between timers, each on absolute
// deadlines, or a periodic callback of the virtual clock on the headless backend.
#include "platform/mm_timer.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/diagnostics.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct Worker;

struct TimerState {
    std::uint32_t id = 0;
    MMTimerProc proc = nullptr;
    std::uintptr_t user = 0;
    std::uint32_t periodMs = 0;
    bool periodic = false;
    bool reported = false;  // only its worker's calls touch it

    // Headless: the application's periodic callback, and a stop seen by it (both on the
    // interface thread).
    bool headless = false;
    int periodicId = 0;
    bool stop = false;

    // Real clock: the worker serving it and the moment its period started; set before the
    // worker is given the timer, never changed after.
    Worker* worker = nullptr;
    Clock::time_point start;
};

// A thread that serves one timer at a time and waits between timers for the next, so that a
// timer stopped and started again at once (the MIDI player does so on every volume step) costs
// no new thread, and its stop costs not even a wake-up unless a call is in progress. Workers
// are never destroyed: a kill may look at the worker of a one-shot timer long let go.
struct Worker {
    std::mutex mutex;
    std::condition_variable given;      // a timer to serve
    std::condition_variable callEnded;  // the call in progress returned
    std::shared_ptr<TimerState> timer;  // the timer served; null while idle
    const TimerState* calling = nullptr;
    std::thread::id thread;
};

// Timers by id and the idle workers. Never destroyed: a timer left running at exit must not
// find them gone.
struct Registry {
    std::mutex mutex;
    std::map<std::uint32_t, std::shared_ptr<TimerState>> timers;
    std::uint32_t nextId = 1;
    std::vector<Worker*> idle;
};
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// The callback must not take the timer thread (or the interface loop) down with it.
void call(TimerState& t) {
    try {
        t.proc(t.id, t.user);
    } catch (const std::exception& e) {
        if (!t.reported) diagnostic("timer " + std::to_string(t.id) + ": " + e.what());
        t.reported = true;
    } catch (...) {
        if (!t.reported) diagnostic("timer " + std::to_string(t.id) + ": unknown exception");
        t.reported = true;
    }
}

// Into the idle pool. Taken from it only to be given a timer, so a worker is never given two.
void giveBack(Worker* w) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.idle.push_back(w);
}

// Calls `t` on its deadlines until it is taken away (killed), or once when it is a one-shot.
// Called and returns with the worker's mutex held.
void serveOne(Worker& w, const std::shared_ptr<TimerState>& t, std::unique_lock<std::mutex>& lock) {
    const auto period = std::chrono::milliseconds(t->periodMs);
    auto deadline = t->start + period;
    for (;;) {
        // A kill takes the timer away without waking the worker, which finds it gone at its
        // next deadline, or when it is given its next timer, whichever comes first.
        if (w.given.wait_until(lock, deadline, [&] { return w.timer != t; })) return;
        w.calling = t.get();
        lock.unlock();
        call(*t);
        lock.lock();
        w.calling = nullptr;
        w.callEnded.notify_all();
        if (w.timer != t) return;  // killed during the call
        if (!t->periodic) {
            // A one-shot lets go of its worker by itself.
            w.timer.reset();
            lock.unlock();
            giveBack(&w);
            lock.lock();
            return;
        }
        // Deadlines stay on the grid of the first one, so the period never drifts; periods
        // missed by a slow callback are skipped, not made up in a burst.
        deadline += period;
        auto now = Clock::now();
        if (deadline <= now) deadline += period * ((now - deadline) / period + 1);
    }
}

void serve(Worker* w) {
    std::unique_lock lock(w->mutex);
    for (;;) {
        w->given.wait(lock, [&] { return w->timer != nullptr; });
        serveOne(*w, std::shared_ptr<TimerState>(w->timer), lock);
    }
}

// An idle worker, or a new one; throws when no thread can be had.
Worker* takeWorker() {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (!r.idle.empty()) {
            Worker* w = r.idle.back();
            r.idle.pop_back();
            return w;
        }
    }
    auto w = std::make_unique<Worker>();
    std::thread thread(serve, w.get());
    {
        std::lock_guard lock(w->mutex);
        w->thread = thread.get_id();
    }
    thread.detach();
    return w.release();
}

}  // namespace

std::uint32_t timeSetEvent(std::uint32_t delayMs, std::uint32_t /*resolutionMs*/, MMTimerProc proc,
                           std::uintptr_t user, unsigned flags) {
    if (delayMs == 0 || proc == nullptr) return 0;
    auto t = std::make_shared<TimerState>();
    t->proc = proc;
    t->user = user;
    t->periodMs = delayMs;
    t->periodic = (flags & TIME_PERIODIC) != 0;
    Application& a = app();
    t->headless = a.hasBackend() && a.virtualTime();

    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        t->id = r.nextId++;
        if (r.nextId == 0) r.nextId = 1;
        r.timers[t->id] = t;
    }
    try {
        if (t->headless) {
            std::weak_ptr<TimerState> weak = t;
            t->periodicId = a.addPeriodic(delayMs, [weak] {
                auto self = weak.lock();
                if (!self || self->stop) return;
                call(*self);
                if (!self->periodic && !self->stop) timeKillEvent(self->id);
            });
        } else {
            Worker* w = takeWorker();
            t->worker = w;
            std::lock_guard lock(w->mutex);
            t->start = Clock::now();
            w->timer = t;
            w->given.notify_all();
        }
    } catch (const std::exception& e) {
        diagnostic(std::string("no timer available: ") + e.what());
        std::lock_guard lock(r.mutex);
        r.timers.erase(t->id);
        return 0;
    }
    return t->id;
}

std::uint32_t timeKillEvent(std::uint32_t timerId) {
    std::shared_ptr<TimerState> t;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.timers.find(timerId);
        if (it == r.timers.end()) return 11;  // MMSYSERR_INVALPARAM
        t = std::move(it->second);
        r.timers.erase(it);
    }
    if (t->headless) {
        // Callbacks run on the interface thread, like this call: none can be in progress
        // unless this is called from inside one, which may return at once.
        t->stop = true;
        app().removePeriodic(t->periodicId);
        return 0;
    }
    Worker& w = *t->worker;
    std::unique_lock lock(w.mutex);
    // A one-shot that has fired let go of its worker, which may serve another timer by now.
    if (w.timer != t) return 0;
    // Taken away under the worker's lock: no call of it starts from here on.
    w.timer.reset();
    const bool inCall = w.calling == t.get();
    const bool fromItsOwnCall = inCall && w.thread == std::this_thread::get_id();
    lock.unlock();
    // Free for the next timer at once; one given to it now waits for this call to end.
    giveBack(&w);
    // Killed from inside its own callback, which finishes as usual; from anywhere else, a call
    // in progress must have ended before this returns.
    if (inCall && !fromItsOwnCall) {
        lock.lock();
        w.callEnded.wait(lock, [&] { return w.calling != t.get(); });
    }
    return 0;
}

}  // namespace plat
