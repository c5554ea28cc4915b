// The built-in story played as a player would: every scene it can reach has a way on, the end
// can be reached from each of them, every page fits the window and every script is met.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "explore/story_graph.h"
#include "platform/text.h"
#include "support/headless_game.h"

namespace {

TEST(StoryGraph, EveryReachableSceneLeadsOnToTheEnd) {
    testsupport::ScratchDir dir;
    const explore::StoryGraph g = explore::exploreStory();

    for (const std::string& f : g.faults) ADD_FAILURE() << f;
    EXPECT_TRUE(g.endReached);
    ASSERT_FALSE(g.scenes.empty());
    for (int i : explore::scenesWithoutEnd(g))
        ADD_FAILURE() << "no way to the end from " << g.scenes[i].describe();

    // Every conversation and transition of the story is met somewhere on the way.
    std::set<std::string> met;
    for (const auto& out : g.edges)
        for (const auto& e : out)
            if (!e.script.empty()) met.insert(e.script);
    const std::set<std::string> all = {"demo2001", "demo8001", "obj111", "obj141", "ppl11",
                                       "ppl121",   "ppl131",   "ppl132", "ppl21",  "ppl31",
                                       "ppl32",    "ppl41",    "ppl51",  "ppl61",  "ppl62",
                                       "ppl71",    "ppl72",    "ppl73",  "ppl81"};
    EXPECT_EQ(met, all);
    EXPECT_GT(g.pagesRead, 0);
    std::cout << "story graph: " << g.scenes.size() << " scenes, " << g.pagesRead
              << " pages read\n";
}

}  // namespace

namespace {

// Loose scripts with the kinds of mistake the search is there to find.
TEST(StoryGraph, ReportsTheFaultsOfABrokenScript) {
    const struct {
        const char* what;
        std::vector<std::string> ppl11;
        std::vector<std::string> faults;
        bool finishes;
    } cases[] = {
        {"dead end and overlong page",
         {"font_"
          "wch001「この行は、メッセージウィンドウの幅にはとても収まらないほど長く長く続いていく。"
          "」",
          "flag1=2.endcl"},
         {"px wide", "place 1, bg bg106, flags 1=2: no icon and no exit"},
         false},
        {"too many display lines",
         {"font_wいちkg0にkg0さんkg0しkg0ごkg0ろく", "flag1=3.endcl"},
         {"display lines"},
         true},
        {"conversation without an end", {"font_w「はい。」"}, {"does not end"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir;
        std::string bytes;
        for (const auto& l : c.ppl11) bytes += plat::utf8ToSjis(l) + "\r\n";
        dir.write("text/ppl11.txt", bytes);
        explore::ExploreOptions small;
        small.maxPages = 20;
        const explore::StoryGraph g = explore::exploreStory(small);
        EXPECT_EQ(g.endReached, c.finishes);
        for (const std::string& want : c.faults) {
            bool found = false;
            for (const std::string& f : g.faults)
                found = found || f.find(want) != std::string::npos;
            EXPECT_TRUE(found) << "no fault mentions \"" << want << "\"";
        }
        if (!c.finishes) {
            EXPECT_FALSE(explore::scenesWithoutEnd(g).empty());
        }
    }
}

}  // namespace
