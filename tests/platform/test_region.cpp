// SPDX-License-Identifier: MIT
// The changed area as a few rectangles: every pixel added stays in it, rectangles that cost no
// more together are joined, changes far apart stay apart, and there are never more than a few.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/region.h"

using plat::Rect;
using plat::Region;

TEST(Region, JoinsWhatCostsNoMoreTogetherAndKeepsApartWhatLiesApart) {
    struct Case {
        std::string what;
        std::vector<Rect> added;
        // Compared as an ordered vector, so the order of the rectangles counts as well as their
        // edges.
        std::vector<Rect> expected;
    };
    // The caption's two positions hold 2 x 72 x 26 = 3744 pixels and the rectangle around both 72
    // x 32 = 2304, so they join. Edge to edge, 100 + 100 equals 200, and a tie joins too. In the
    // last case the outer two alone would span 300 pixels for their 200; with the middle one added
    // it is 300 for 300.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"an empty rectangle adds nothing", {Rect{5, 5, 5, 9}}, {}},
        {"a caption moved up by 6",
         {Rect::ofSize(150, 300, 72, 26), Rect::ofSize(150, 294, 72, 26)},
         {Rect::ofSize(150, 294, 72, 32)}},
        {"one inside another", {Rect{0, 0, 100, 100}, Rect{10, 10, 20, 20}}, {Rect{0, 0, 100, 100}}},
        {"one holding another added before",
         {Rect{10, 10, 20, 20}, Rect{0, 0, 100, 100}},
         {Rect{0, 0, 100, 100}}},
        {"side by side, edge to edge", {Rect{0, 0, 10, 10}, Rect{10, 0, 20, 10}}, {Rect{0, 0, 20, 10}}},
        {"a caption leaving at the top and one rising at the bottom",
         {Rect::ofSize(200, 20, 200, 26), Rect::ofSize(200, 300, 200, 26)},
         {Rect::ofSize(200, 20, 200, 26), Rect::ofSize(200, 300, 200, 26)}},
        {"a join that makes another worth it",
         {Rect{0, 0, 10, 10}, Rect{20, 0, 30, 10}, Rect{10, 0, 20, 10}},
         {Rect{0, 0, 30, 10}}},
    };
    for (const Case& c : cases) {
        Region region;
        for (const Rect& r : c.added) region.add(r);
        EXPECT_EQ(region.rects(), c.expected) << c.what;
    }
}

TEST(Region, HoldsEveryPixelAddedInAFewRectangles) {
    // A fixed seed gives the same rectangles on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 200; ++round) {
        Region region;
        std::vector<Rect> added;
        for (int n = 1 + pick(20); n > 0; --n) {
            // The 1 + keeps width and height above zero, so no rectangle is empty; some reach past
            // 600 x 360.
            added.push_back(Rect::ofSize(pick(600), pick(360), 1 + pick(120), 1 + pick(60)));
            region.add(added.back());
        }
        ASSERT_LE(region.rects().size(), Region::kMaxRects) << "round " << round;
        // Every third pixel each way keeps this quick; starting at the top left corner, even a 1 x
        // 1 rectangle is tested once.
        for (const Rect& r : added)
            for (int y = r.top; y < r.bottom; y += 3)
                for (int x = r.left; x < r.right; x += 3)
                    ASSERT_TRUE(region.contains(x, y)) << "round " << round << " at " << x << "," << y;
    }
}

TEST(Region, ScalesAndClipsEachRectangle) {
    Region region;
    region.add(Rect{-10, 0, 20, 10});
    region.add(Rect{100, 300, 120, 380});
    // Clipping cuts -10 to 0 and 380 to 360.
    const Region clipped = region.intersected({0, 0, 600, 360});
    EXPECT_EQ(clipped.rects(), (std::vector<Rect>{{0, 0, 20, 10}, {100, 300, 120, 360}}));
    EXPECT_EQ(clipped.scaled(3).rects(),
              (std::vector<Rect>{{0, 0, 60, 30}, {300, 900, 360, 1080}}));
    // The bounds also take in the gap between the two rectangles.
    EXPECT_EQ(clipped.bounds(), (Rect{0, 0, 120, 360}));
}
