// SPDX-License-Identifier: MIT
// The millisecond tick counter the MIDI player measures its steps with.
#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start, wrapping past 2^32 like the system counter it stands
// for. On the headless backend it follows the application's virtual clock, so the music plays
// the same on every run; otherwise it is the monotonic clock.
std::uint32_t GetTickCount();

// Test hook: replaces the counter's source (nullptr restores the normal one). Lets a test put
// the counter just before 2^32 and watch it wrap.
using TickSource = std::uint32_t (*)();
void setTickSource(TickSource source);

}  // namespace plat
