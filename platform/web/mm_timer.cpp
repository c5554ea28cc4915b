// SPDX-License-Identifier: MIT
// The multimedia timer in the browser: the page has one thread, so every timer is a periodic
// callback of the event loop, on the real clock as the headless backend has it on its virtual
// one. The loop fires it in time order with the interface timers.
#include <cstdio>
#include <exception>
#include <map>
#include <memory>

#include "platform/app.h"
#include "platform/mm_timer.h"

namespace plat {

namespace {

struct TimerState {
    std::uint32_t id = 0;
    MMTimerProc proc = nullptr;
    std::uintptr_t user = 0;
    bool periodic = false;
    bool reported = false;
    bool stop = false;
    int periodicId = 0;
};

std::map<std::uint32_t, std::shared_ptr<TimerState>>& timers() {
    static auto* t = new std::map<std::uint32_t, std::shared_ptr<TimerState>>;
    return *t;
}
std::uint32_t gNextId = 1;

// The callback must not take the loop down with it.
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

}  // namespace

std::uint32_t timeSetEvent(std::uint32_t delayMs, std::uint32_t /*resolutionMs*/, MMTimerProc proc,
                           std::uintptr_t user, unsigned flags) {
    if (delayMs == 0 || proc == nullptr || !app().hasBackend()) return 0;
    auto t = std::make_shared<TimerState>();
    t->proc = proc;
    t->user = user;
    t->periodic = (flags & TIME_PERIODIC) != 0;
    t->id = gNextId++;
    if (gNextId == 0) gNextId = 1;
    timers()[t->id] = t;
    std::weak_ptr<TimerState> weak = t;
    t->periodicId = app().addPeriodic(delayMs, [weak] {
        auto self = weak.lock();
        if (!self || self->stop) return;
        call(*self);
        if (!self->periodic && !self->stop) timeKillEvent(self->id);
    });
    return t->id;
}

std::uint32_t timeKillEvent(std::uint32_t timerId) {
    auto it = timers().find(timerId);
    if (it == timers().end()) return 11;  // MMSYSERR_INVALPARAM
    std::shared_ptr<TimerState> t = std::move(it->second);
    timers().erase(it);
    // Callbacks run on the loop's thread, like this call: none is in progress unless this is
    // called from inside one, which then finishes as usual.
    t->stop = true;
    app().removePeriodic(t->periodicId);
    return 0;
}

}  // namespace plat
