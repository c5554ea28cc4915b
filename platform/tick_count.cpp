// SPDX-License-Identifier: MIT
// The millisecond tick counter: the monotonic clock, or the virtual clock when headless.
#include "platform/tick_count.h"

#include <atomic>
#include <chrono>

#include "platform/app.h"

namespace plat {

namespace {
std::atomic<TickSource> g_source{nullptr};
}

std::uint32_t GetTickCount() {
    if (TickSource source = g_source.load(std::memory_order_acquire)) return source();
    Application& a = app();
    if (a.hasBackend() && a.virtualTime()) return static_cast<std::uint32_t>(a.nowMs());
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void setTickSource(TickSource source) { g_source.store(source, std::memory_order_release); }

}  // namespace plat
