// SPDX-License-Identifier: MIT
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
    {
        std::lock_guard lock(stateMutex_);
        enabled_ = false;
    }
    UpdateTimer();
}

// The flag and the system timer change under one lock, and every change of the flag is
// followed by UpdateTimer: whichever of the owner and the handler writes last decides, and
// there is never more than the one system timer in timerId_.
void TMMTimer::SetEnabled(bool value) {
    lastTickValid_ = false;
    Switch(value);
}

void TMMTimer::SetEnabledKeepingClock(bool value) {
    bool holding = false;
    {
        std::lock_guard lock(stateMutex_);
        if (held_) {
            // Started again, the calls go on on the periods the system timer kept; stopped
            // again, it stays held.
            if (value) {
                enabled_ = true;
                held_ = false;
            }
            return;
        }
        if (!value && enabled_ && timerId_ != 0) {
            enabled_ = false;
            held_ = true;
            holding = true;
        }
    }
    if (!holding) return Switch(value);
    // A call already past its look at held_ ends first.
    if (tlsInHandler != this) WaitForHandler();
}

void TMMTimer::Switch(bool value) {
    bool changed = false;
    {
        std::lock_guard lock(stateMutex_);
        // A held timer still runs: any change from here stops or restarts it for good.
        if (value != enabled_ || held_) {
            enabled_ = value;
            held_ = false;
            changed = true;
        }
    }
    if (changed) {
        UpdateTimer();
    } else if (!value && tlsInHandler != this) {
        // Already off, perhaps by the handler itself a moment ago: the owner still must not go
        // on while that last call is running.
        WaitForHandler();
    }
}

void TMMTimer::SetInterval(std::uint32_t value) {
    {
        std::lock_guard lock(stateMutex_);
        if (value == interval_) return;
        interval_ = value;
    }
    UpdateTimer();
}

void TMMTimer::UpdateTimer() {
    std::uint32_t old;
    {
        std::lock_guard lock(stateMutex_);
        old = std::exchange(timerId_, 0);
        held_ = false;
    }
    // Killed outside the lock: from another thread this waits for a call in progress, and that
    // call may itself be changing the timer.
    if (old != 0) plat::timeKillEvent(old);
    // From inside the handler the kill returns at once and the call goes on; anyone else waits
    // for it to end before the timer can start again.
    if (tlsInHandler != this) WaitForHandler();
    // Started under the lock: a first call that stops the timer at once, on the timer's own
    // thread, waits here for the id instead of finding none to kill and leaving it running.
    std::lock_guard lock(stateMutex_);
    // The other side may have started it again meanwhile (a handler enabling its own timer).
    if (timerId_ != 0 || !enabled_ || interval_ == 0 || !OnTimer) return;
    const std::uint32_t id = plat::timeSetEvent(interval_, interval_, &TMMTimer::TimeProc,
                                                reinterpret_cast<std::uintptr_t>(this),
                                                plat::TIME_PERIODIC);
    if (id == 0) throw EMMTimerError();
    timerId_ = id;
}

void TMMTimer::WaitForHandler() {
    std::unique_lock lock(idleMutex_);
    idle_.wait(lock, [this] { return !inTimer_.load(); });
}

void TMMTimer::TimeProc(std::uint32_t, std::uintptr_t user) {
    reinterpret_cast<TMMTimer*>(user)->DoTimer();
}

void TMMTimer::DoTimer() {
    if (!OnTimer || inTimer_.exchange(true)) return;
    // Held, the period passes without a call. The owner sets held_ before it waits for a call
    // in progress (inTimer_), and this looks at held_ after setting inTimer_: either the owner
    // waits for this call, or this call sees the hold.
    if (!held_) {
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
    }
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
