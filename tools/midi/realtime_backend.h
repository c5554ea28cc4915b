// SPDX-License-Identifier: MIT
// A windowless backend on the real clock, so that the player's notifications run in
// processMessages() while a song plays from the command line.
#pragma once
#include <chrono>
#include <thread>

#include "platform/backend.h"

class RealTimeBackend : public plat::Backend {
  public:
    bool isVirtual() const override { return false; }
    std::uint64_t nowMs() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start_)
                                              .count());
    }
    void sleep(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void open(plat::Form&, const std::string&) override {}
    void pollEvents() override {}
    void waitEvents(std::uint32_t ms) override { sleep(ms); }
    void present(const plat::Picture&) override {}

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
