// The multimedia timer component: starting and stopping the system timer, the guarded
// per-period call, and the elapsed-time measurement.
#include "midi/mm_timer.h"

#include <thread>
#include <utility>

#include "platform/mm_timer.h"
#include "platform/tick_count.h"

namespace midi {

namespace {
// The timer whose OnTimer runs on this thread, if any.
thread_local TMMTimer* tlsInHandler = nullptr;
}  // namespace

TMMTimer::TMMTimer() = default;

TMMTimer::~TMMTimer() {
    enabled_ = false;
    UpdateTimer();
}

void TMMTimer::SetEnabled(bool value) {
    lastTickValid_ = false;
    if (value != enabled_) {
        enabled_ = value;
        UpdateTimer();
    }
}

void TMMTimer::SetInterval(std::uint32_t value) {
    if (value != interval_) {
        interval_ = value;
        UpdateTimer();
    }
}

void TMMTimer::UpdateTimer() {
    std::uint32_t old;
    {
        std::lock_guard lock(stateMutex_);
        old = timerId_;
        timerId_ = 0;
    }
    const bool fromHandler = tlsInHandler == this;
    if (old != 0) plat::timeKillEvent(old);
    // The handler may have stopped its own timer a moment ago (the end of a song); the owner
    // still must not go on before that last call has finished.
    if (!fromHandler) {
        std::unique_lock lock(idleMutex_);
        idle_.wait(lock, [this] { return !inTimer_.load(); });
    }
    if (!enabled_ || interval_ == 0 || !OnTimer) return;
    // Started under the lock: a first call that stops the timer at once, on the timer's own
    // thread, waits here for the id instead of finding none to kill and leaving it running.
    std::lock_guard lock(stateMutex_);
    const std::uint32_t id = plat::timeSetEvent(interval_, interval_, &TMMTimer::TimeProc,
                                                reinterpret_cast<std::uintptr_t>(this),
                                                plat::TIME_PERIODIC);
    if (id == 0) throw EMMTimerError();
    timerId_ = id;
}

void TMMTimer::TimeProc(std::uint32_t, std::uintptr_t user) {
    reinterpret_cast<TMMTimer*>(user)->DoTimer();
}

void TMMTimer::DoTimer() {
    if (!OnTimer || inTimer_.exchange(true)) return;
    TMMTimer* outer = tlsInHandler;
    tlsInHandler = this;
    try {
        OnTimer(this);
    } catch (const std::exception& e) {
        std::lock_guard lock(errorMutex_);
        errors_.emplace_back(e.what());
    } catch (...) {
        std::lock_guard lock(errorMutex_);
        errors_.emplace_back("unknown error in the timer handler");
    }
    tlsInHandler = outer;
    // Notified under the lock: an owner waiting to destroy the timer cannot get past its wait
    // (and free the condition variable) before this call has finished with it.
    std::lock_guard lock(idleMutex_);
    inTimer_ = false;
    idle_.notify_all();
}

std::uint32_t TMMTimer::Elapsed() {
    if (!lastTickValid_.exchange(true)) {
        lastTick_ = plat::GetTickCount();
        return 0;
    }
    const std::uint32_t now = plat::GetTickCount();
    const std::uint32_t result = now - lastTick_;  // modulo 2^32: a wrapped counter still works
    lastTick_ = now;
    return result;
}

std::vector<std::string> TMMTimer::TakeErrors() {
    std::lock_guard lock(errorMutex_);
    return std::exchange(errors_, {});
}

}  // namespace midi
