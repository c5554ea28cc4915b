// SPDX-License-Identifier: MIT
// An interface timer: fires its handler on the interface thread from the event loop.
// Intervals below 10 ms tick every 10 ms, as on the desktop the game was made for.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

class Timer {
  public:
    explicit Timer(std::string name, std::uint32_t intervalMs = 1000, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    // Enabling a disabled timer starts a new period from now.
    void setEnabled(bool v);
    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t ms);
    // A held timer keeps its state but does not fire; released, it goes on with the part of
    // its period that was left, as if the time held had not passed (the game's pause).
    void setHeld(bool v);
    bool held() const { return held_; }
    // Enabled and not held: the event loop fires it.
    bool active() const { return enabled_ && !held_; }
    // The real period: the interval, but at least 10 ms.
    std::uint32_t period() const { return interval_ < 10 ? 10 : interval_; }

    std::function<void()> onTimer;

    // Kept by the application.
    std::uint64_t next = 0;
    bool running = false;
    std::uint64_t order = 0;  // creation order, for timers due at the same moment

  private:
    // A new period from now (or from the release, while held).
    void restart();
    std::string name_;
    std::uint32_t interval_;
    bool enabled_;
    bool held_ = false;
    // While held: from the moment of holding to the next tick (below 0 when it was overdue).
    std::int64_t remaining_ = 0;
};

}  // namespace plat
