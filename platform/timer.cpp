// SPDX-License-Identifier: MIT
// Interface timers register with the application, which fires them from its loop.
#include "platform/timer.h"

#include <algorithm>

#include "platform/app.h"

namespace plat {

// Each timer registers with the application for its whole lifetime, and construction starts
// disabled so that setEnabled(true) counts as a change and reaches restart(), which sets `next`.
Timer::Timer(std::string name, std::uint32_t intervalMs, bool enabled)
    : name_(std::move(name)), interval_(intervalMs), enabled_(false) {
    app().addTimer(this);
    setEnabled(enabled);
}

Timer::~Timer() { app().removeTimer(this); }

void Timer::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (v) restart();
}

void Timer::setInterval(std::uint32_t ms) {
    interval_ = ms;
    if (enabled_) restart();
}

void Timer::restart() {
    if (held_)
        remaining_ = static_cast<std::int64_t>(period());
    else
        next = app().firstTick(period());
}

void Timer::setHeld(bool v) {
    if (v == held_) return;
    held_ = v;
    // Held at 1000 with `next` at 1300, the timer keeps 300; released at 5000, it is due at 5300.
    const auto now = static_cast<std::int64_t>(app().nowMs());
    if (v)
        remaining_ = static_cast<std::int64_t>(next) - now;
    else
        next = static_cast<std::uint64_t>(std::max<std::int64_t>(now + remaining_, 0));
}

}  // namespace plat
