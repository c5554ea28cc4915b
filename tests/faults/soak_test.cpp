// SPDX-License-Identifier: MIT
// The whole story played a hundred times in one process, each time by a new game as a player
// starting it again would: every playthrough is finished, and the heap in use after the last
// one is no larger than after the tenth (no list, cache or queue grows from game to game).
#include <gtest/gtest.h>
#include <malloc.h>

#include "faults/walkthrough.h"
#include "support/headless_game.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep their own heap (mallinfo does not see it) and find leaks themselves; a
// few playthroughs there are enough.
constexpr int kRuns = 3;
constexpr bool kMeasure = false;
#else
constexpr int kRuns = 100;
constexpr bool kMeasure = true;
#endif

std::size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

TEST(Soak, TheWholeStoryAHundredTimes) {
    testsupport::ScratchDir dir;
    std::size_t afterTenth = 0;
    for (int run = 1; run <= kRuns; ++run) {
        {
            testsupport::HeadlessGame g;
            faults::Walkthrough walk(g);
            const std::string result = walk.toEnd();
            ASSERT_EQ(result, "") << "playthrough " << run;
            ASSERT_EQ(walk.errors, std::vector<std::string>{}) << "playthrough " << run;
        }
        if (run == 10) afterTenth = heapInUse();
    }
    if (kMeasure) {
        const std::size_t last = heapInUse();
        // Room for allocator noise, far below what one leaked page of text per game would add.
        EXPECT_LT(last, afterTenth + 64 * 1024) << "heap after game 10: " << afterTenth << " bytes, after game "
                                                << kRuns << ": " << last;
    }
}

}  // namespace
