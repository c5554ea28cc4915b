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
    void waitEvents(std::uint32_t) override {}
    void present(const Picture&) override {}

private:
    std::uint64_t now_ = 0;
};

}  // namespace plat
