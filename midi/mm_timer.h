// SPDX-License-Identifier: MIT
// TMMTimer: calls OnTimer periodically from the multimedia timer's thread and measures the
// milliseconds between two calls with the system tick counter.
//
// Once Enabled has been set to false (or the timer destroyed) no OnTimer call runs any more;
// set from inside OnTimer itself, it only stops further calls. This holds however the owner's
// changes and the handler's own interleave: an enabled timer has exactly one system timer.
// An exception thrown by OnTimer never leaves the timer thread: it is kept (TakeErrors) and
// the period ends normally.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/error.h"

namespace midi {

class EMMTimerError : public plat::Error {
public:
    EMMTimerError() : plat::Error("No timer available") {}
};

class TMMTimer {
public:
    TMMTimer();
    virtual ~TMMTimer();
    TMMTimer(const TMMTimer&) = delete;
    TMMTimer& operator=(const TMMTimer&) = delete;

    bool Enabled() const {
        std::lock_guard lock(stateMutex_);
        return enabled_;
    }
    void SetEnabled(bool value);
    // Stops or starts the calls as SetEnabled does, but keeps the elapsed-time measurement: the
    // first Elapsed after the timer starts again counts from the last call before it stopped,
    // the time it was off included. An owner that holds the timer for a moment of work of its
    // own keeps its clock so. A running timer stopped this way is only held: no call runs (one
    // in progress is waited for, as by SetEnabled), its periods pass without calls, and started
    // again this way it goes on on the same periods, not a new period from then. Any other
    // change (SetEnabled, SetInterval) ends the hold and stops or starts it as usual.
    void SetEnabledKeepingClock(bool value);
    std::uint32_t Interval() const {
        std::lock_guard lock(stateMutex_);
        return interval_;
    }
    void SetInterval(std::uint32_t value);
    // A plain assignment: neither starts nor stops the system timer. The timer's thread reads
    // it, so it is assigned while the timer is stopped.
    std::function<void(TMMTimer* sender)> OnTimer;
    // What the component model calls after reading the timer: starts it if it should run.
    void Loaded() { UpdateTimer(); }

    // Milliseconds since the previous call; 0 on the first call after creation or after any
    // use of SetEnabled.
    std::uint32_t Elapsed();

    virtual void DoTimer();
    // A system timer runs (also while held).
    bool Running() {
        std::lock_guard lock(stateMutex_);
        return timerId_ != 0;
    }
    std::vector<std::string> TakeErrors();

private:
    void Switch(bool value);
    void UpdateTimer();
    void WaitForHandler();
    static void TimeProc(std::uint32_t timerId, std::uintptr_t user);

    // Guards enabled_, interval_, timerId_ and the writing of held_ between the owner and the
    // timer's own thread.
    mutable std::mutex stateMutex_;
    bool enabled_ = true;
    std::atomic<bool> held_{false};  // stopped keeping the clock; the system timer still runs
    std::uint32_t interval_ = 1000;
    std::uint32_t timerId_ = 0;
    std::atomic<bool> inTimer_{false};
    std::mutex idleMutex_;
    std::condition_variable idle_;  // signalled when a call of OnTimer ends
    std::uint32_t lastTick_ = 0;
    std::atomic<bool> lastTickValid_{false};
    std::mutex errorMutex_;
    std::vector<std::string> errors_;
};

}  // namespace midi
