// SPDX-License-Identifier: MIT
// Sort keys for the stable ordering of items by tick: the tick (biased so that negative ticks
// come first) above the item's position, so equal ticks keep the order they had.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace midi {

inline std::uint64_t TickKey(std::int32_t tick, std::size_t position) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tick) ^ 0x80000000u) << 32) |
           static_cast<std::uint64_t>(position);
}
inline std::int32_t KeyTick(std::uint64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32) ^ 0x80000000u);
}
inline std::size_t KeyPosition(std::uint64_t key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); }

// Sorts the keys by merging the ascending runs already present (a freshly read song is one run
// per track). Returns false when they were in order already.
bool MergeRuns(std::vector<std::uint64_t>& keys);

}  // namespace midi
