// The built-in story played as a player would: every scene it can reach has a way on, the end
// can be reached from each of them, every page fits the window and every script is met.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "explore/story_graph.h"
#include "support/headless_game.h"

namespace {

TEST(StoryGraph, EveryReachableSceneLeadsOnToTheEnd) {
    testsupport::ScratchDir dir;
    const explore::StoryGraph g = explore::exploreStory();

    for (const std::string& f : g.faults) ADD_FAILURE() << f;
    EXPECT_TRUE(g.endReached);
    ASSERT_FALSE(g.scenes.empty());
    for (int i : explore::scenesWithoutEnd(g)) ADD_FAILURE() << "no way to the end from " << g.scenes[i].describe();

    // Every conversation and transition of the story is met somewhere on the way.
    std::set<std::string> met;
    for (const auto& out : g.edges)
        for (const auto& e : out)
            if (!e.script.empty()) met.insert(e.script);
    const std::set<std::string> all = {"demo2001", "demo8001", "obj111", "obj141", "ppl11",  "ppl121", "ppl131",
                                       "ppl132",   "ppl21",    "ppl31",  "ppl32",  "ppl41",  "ppl51",  "ppl61",
                                       "ppl62",    "ppl71",    "ppl72",  "ppl73",  "ppl81"};
    EXPECT_EQ(met, all);
    EXPECT_GT(g.pagesRead, 0);
    std::cout << "story graph: " << g.scenes.size() << " scenes, " << g.pagesRead << " pages read\n";
}

}  // namespace
