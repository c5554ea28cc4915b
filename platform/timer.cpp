// Interface timers register with the application, which fires them from its loop.
#include "platform/timer.h"

#include "platform/app.h"

namespace plat {

Timer::Timer(std::string name, std::uint32_t intervalMs, bool enabled)
    : name_(std::move(name)), interval_(intervalMs), enabled_(false) {
    app().addTimer(this);
    setEnabled(enabled);
}

Timer::~Timer() { app().removeTimer(this); }

void Timer::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (v) next = app().firstTick(period());
}

void Timer::setInterval(std::uint32_t ms) {
    interval_ = ms;
    if (enabled_) next = app().firstTick(period());
}

}  // namespace plat
