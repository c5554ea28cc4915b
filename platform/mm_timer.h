// SPDX-License-Identifier: MIT
// The multimedia timer: a periodic callback off the interface thread, the MIDI player's clock.
//
// Each running timer has a thread of its own and keeps its period on absolute deadlines, so it
// does not drift. A killed timer's thread is kept and serves the next timer started, so that
// stopping a timer and starting it again (the MIDI player does so on every start and stop) makes
// no thread; threads are made only when more timers run at once than ever before. On the headless
// backend a timer becomes a periodic callback of the application's virtual clock instead (fired
// on the interface thread, in order with the interface timers), so the music plays
// deterministically there.
#pragma once
#include <cstdint>

namespace plat {

// Called once per period with the timer's id and the user value given to timeSetEvent. A
// callback still running when the next period falls due delays that call; missed periods are
// not queued. Exceptions must not leave it (they are caught, reported on stderr and dropped).
using MMTimerProc = void (*)(std::uint32_t timerId, std::uintptr_t user);

enum : unsigned {
    TIME_ONESHOT = 0,   // one call after `delayMs`
    TIME_PERIODIC = 1,  // a call every `delayMs`
};

// Starts a timer; returns its id (never 0), or 0 when no timer could be started (a delay of 0,
// no callback, or no thread to be had). `resolutionMs` is accepted and ignored: the timer is
// always as precise as the system allows.
std::uint32_t timeSetEvent(std::uint32_t delayMs, std::uint32_t resolutionMs, MMTimerProc proc,
                           std::uintptr_t user, unsigned flags);

// Stops a timer. When it returns, no call of the timer is running and none will start, except
// when it is called from inside that timer's own callback: then it returns at once and the
// callback in progress finishes as usual. Between calls it waits for nothing. A one-shot timer
// that has fired is only forgotten. Returns 0, or MMSYSERR_INVALPARAM (11) for an unknown id.
std::uint32_t timeKillEvent(std::uint32_t timerId);

}  // namespace plat
