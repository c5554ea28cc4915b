// SPDX-License-Identifier: MIT
// The headless backend: no window, a virtual clock that moves only when told, frames composed
// in memory on request. It drives the real game deterministically for tests and tools.
#pragma once
#include "platform/backend.h"

namespace plat {

class HeadlessBackend : public Backend {
  public:
    bool isVirtual() const override { return true; }
    std::uint64_t nowMs() override { return now_; }
    void sleep(std::uint32_t ms) override { now_ += ms; }
    void setNow(std::uint64_t ms) override { now_ = ms; }
    void open(Form&, const std::string&) override {}
    void pollEvents() override {}
    // No input ever comes: the wait lasts its whole time, which passes at once.
    void waitEvents(std::uint32_t timeoutMs) override {
        now_ += timeoutMs;
        ++waits_;
    }
    void present(const Picture& frame) override {
        presentChanged(frame, Rect{0, 0, frame.width, frame.height});
    }
    void presentChanged(const Picture&, const Region& changed) override {
        ++frames_;
        lastChanged_ = changed;
    }

    // What the event loop did, for tests of the loop itself (Application::run).
    int framesShown() const { return frames_; }
    // The part of the last frame shown that changed: the rectangle holding it, and itself.
    Rect lastChanged() const { return lastChanged_.bounds(); }
    const Region& lastChangedRegion() const { return lastChanged_; }
    int waits() const { return waits_; }

  private:
    std::uint64_t now_ = 0;
    int frames_ = 0;
    int waits_ = 0;
    Region lastChanged_;
};

}  // namespace plat
