// SPDX-License-Identifier: MIT
// Merging the ascending runs of sort keys.
#include "midi/tick_keys.h"

#include <algorithm>

namespace midi {

// Sorts the keys by a bottom-up merge: it finds where the ascending runs begin, then merges
// neighbouring pairs until one run is left, swapping the roles of two buffers after each round.
bool MergeRuns(std::vector<std::uint64_t>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> bounds{0};
    // A run starts wherever a key drops: 1 5 2 7 3 gives the bounds 0, 2, 4 and, with the end
    // added, 5.
    for (std::size_t i = 1; i < n; ++i)
        if (keys[i] < keys[i - 1]) bounds.push_back(i);
    if (bounds.size() == 1) return false;
    bounds.push_back(n);
    std::vector<std::uint64_t> buffer;
    buffer.resize(n);
    std::vector<std::uint64_t>* src = &keys;
    std::vector<std::uint64_t>* dst = &buffer;
    while (bounds.size() > 2) {
        std::vector<std::size_t> next{0};
        std::size_t r = 0;
        for (; r + 2 < bounds.size(); r += 2) {
            std::merge(src->begin() + bounds[r], src->begin() + bounds[r + 1],
                       src->begin() + bounds[r + 1], src->begin() + bounds[r + 2],
                       dst->begin() + bounds[r]);
            next.push_back(bounds[r + 2]);
        }
        if (r + 1 < bounds.size()) {  // odd run out: carried over unchanged
            std::copy(src->begin() + bounds[r], src->begin() + bounds[r + 1],
                      dst->begin() + bounds[r]);
            next.push_back(bounds[r + 1]);
        }
        std::swap(src, dst);
        bounds.swap(next);
    }
    // After an odd number of rounds the result lies in the buffer, so it is swapped into the
    // caller's vector.
    if (src != &keys) keys.swap(*src);
    return true;
}


}  // namespace midi
