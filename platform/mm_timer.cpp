// The multimedia timer: one thread per timer on absolute deadlines, or a periodic callback of
// the virtual clock on the headless backend.
#include "platform/mm_timer.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/app.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct TimerState {
    std::uint32_t id = 0;
    MMTimerProc proc = nullptr;
    std::uintptr_t user = 0;
    std::uint32_t periodMs = 0;
    bool periodic = false;
    bool headless = false;
    int periodicId = 0;  // the application's id, headless only

    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
    bool reported = false;
};

// Timers by id. Never destroyed: a timer left running at exit must not find it gone.
struct Registry {
    std::mutex mutex;
    std::map<std::uint32_t, std::shared_ptr<TimerState>> timers;
    std::uint32_t nextId = 1;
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
        if (!t.reported) std::fprintf(stderr, "velmora: timer %u: %s\n", t.id, e.what());
        t.reported = true;
    } catch (...) {
        if (!t.reported) std::fprintf(stderr, "velmora: timer %u: unknown exception\n", t.id);
        t.reported = true;
    }
}

void run(std::shared_ptr<TimerState> t) {
    const auto period = std::chrono::milliseconds(t->periodMs);
    auto deadline = Clock::now() + period;
    std::unique_lock lock(t->mutex);
    for (;;) {
        if (t->wake.wait_until(lock, deadline, [&] { return t->stop; })) return;
        lock.unlock();
        call(*t);
        lock.lock();
        if (t->stop || !t->periodic) return;
        // Deadlines stay on the grid of the first one, so the period never drifts; periods
        // missed by a slow callback are skipped, not made up in a burst.
        deadline += period;
        auto now = Clock::now();
        if (deadline <= now) deadline += period * ((now - deadline) / period + 1);
    }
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
            t->thread = std::thread(run, t);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: no timer available: %s\n", e.what());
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
    {
        std::lock_guard lock(t->mutex);
        t->stop = true;
    }
    if (t->headless) {
        // Callbacks run on the interface thread, like this call: none can be in progress
        // unless this is called from inside one, which may return at once.
        app().removePeriodic(t->periodicId);
        return 0;
    }
    t->wake.notify_all();
    if (t->thread.get_id() == std::this_thread::get_id()) {
        // Killed from its own callback: the thread ends when the callback returns.
        t->thread.detach();
    } else {
        t->thread.join();
    }
    return 0;
}

}  // namespace plat
