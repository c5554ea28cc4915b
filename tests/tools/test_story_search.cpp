// SPDX-License-Identifier: MIT
// The story search on the built-in story: every state it reaches leads on to the end, every
// script is met, every page and caption met fits, and the graph's edges say what each action
// did to the flags. On broken scripts: the faults are found where a player would meet them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "platform/text.h"
#include "support/headless_game.h"
#include "tools/check/fit.h"
#include "tools/check/story_verdict.h"
#include "tools/story/game_host.h"
#include "tools/story/story_search.h"

namespace {

using story::StoryGraph;
using ::testing::HasSubstr;

// What does not fit, for every page and caption the search met.
std::vector<std::string> fitProblems(const StoryGraph& g, const check::FitLimits& limits) {
    std::vector<std::string> out;
    for (const story::Page& p : g.pages) {
        std::vector<std::string> found;
        if (p.caption) {
            std::string c = check::captionFitProblem(p.text, p.width, limits);
            if (!c.empty()) found.push_back(c);
        } else {
            found = check::pageFitProblems(p.text, limits);
        }
        for (const std::string& f : found) out.push_back(p.script + ": " + f);
    }
    return out;
}

TEST(StorySearch, EveryReachableStateLeadsOnToTheEnd) {
    testsupport::ScratchDir dir(false);
    story::GameHost host;
    const StoryGraph g = story::searchStory(host, {});

    EXPECT_FALSE(g.capped);
    for (const story::Sighting& e : g.errors) ADD_FAILURE() << "error: " << e.what;
    for (const story::Sighting& m : g.missingScripts) ADD_FAILURE() << "missing script " << m.what;
    int last = -1;
    EXPECT_NE(g.firstEdgeToEnding(last), nullptr);
    ASSERT_GT(g.stateCount(), StoryGraph::kStart);
    const story::State& start = g.states[StoryGraph::kStart];
    EXPECT_EQ(start.mode, "story");
    EXPECT_EQ(start.chapter, 2);
    EXPECT_EQ(start.place, 1);
    const std::vector<bool> good = g.reachingEnding();
    for (int s = StoryGraph::kStart; s < g.stateCount(); ++s) {
        if (!good[static_cast<std::size_t>(s)])
            ADD_FAILURE() << "no way to the end from " << check::describeState(g, s);
        if (g.isDeadEnd(s)) ADD_FAILURE() << "dead end: " << check::describeState(g, s);
    }

    // Every conversation and transition of the story is started somewhere on the way.
    std::set<std::string> met;
    for (const story::Edge& e : g.edges)
        if (!g.actions[static_cast<std::size_t>(e.action)].script.empty())
            met.insert(g.actions[static_cast<std::size_t>(e.action)].script);
    const std::set<std::string> all = {"demo2001", "demo8001", "obj111", "obj141", "ppl11",
                                       "ppl121",   "ppl131",   "ppl132", "ppl21",  "ppl31",
                                       "ppl32",    "ppl41",    "ppl51",  "ppl61",  "ppl62",
                                       "ppl71",    "ppl72",    "ppl73",  "ppl81"};
    EXPECT_EQ(met, all);

    // Every page and caption met fits its window.
    std::size_t captions = 0;
    for (const story::Page& p : g.pages) captions += p.caption;
    EXPECT_GT(captions, 0u);
    EXPECT_GT(g.pages.size(), captions);
    for (const std::string& f : fitProblems(g, check::fitLimitsOf(host.form()))) ADD_FAILURE() << f;

    // Each edge's flag changes turn the flags where it starts into those where it ends.
    for (int s = StoryGraph::kStart; s < g.stateCount(); ++s) {
        for (const story::Edge& e : g.edgesFrom(s)) {
            if (e.to == StoryGraph::kEnding) continue;
            story::Flags flags = g.flagsOf(s);
            for (const story::FlagChange& c : g.changesOf(e)) {
                EXPECT_EQ(flags[static_cast<std::size_t>(c.flag)], c.from);
                flags[static_cast<std::size_t>(c.flag)] = c.to;
            }
            EXPECT_EQ(flags, g.flagsOf(e.to)) << g.actions[static_cast<std::size_t>(e.action)].label
                                              << " from " << check::describeState(g, s);
        }
    }
    // The end of chapter 2 sets flag 1 to 1; the traveller at place 1 then sets it to 2 and 3.
    std::set<std::string> flag1;
    for (const story::Edge& e : g.edges)
        for (const story::FlagChange& c : g.changesOf(e))
            if (c.flag == 1)
                flag1.insert(g.actions[static_cast<std::size_t>(e.action)].label + ": " +
                             std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(flag1,
              (std::set<std::string>{"command button (chapter 2): 0 to 1",
                                     "next page (ppl11): 1 to 2", "next page (ppl11): 2 to 3"}));
    std::cout << "story search: " << g.stateCount() - 1 << " states, " << g.edges.size()
              << " edges, " << g.pages.size() << " pages and captions met\n";
}

// Loose scripts with the kinds of mistake the search is there to find.
TEST(StorySearch, FindsTheFaultsOfABrokenScript) {
    const struct {
        const char* what;
        std::vector<std::string> ppl11;
        std::vector<std::string> found;  // in the fit problems and the dead ends
        bool finishes;
    } cases[] = {
        {"dead end and overlong page",
         {"font_"
          "wch001「この行は、メッセージウィンドウの幅にはとても収まらないほど長く長く続いていく。"
          "」",
          "flag1=2.endcl"},
         {"the message window is 394 wide",
          "dead end: exploring place 1 (background bg106), "
          "flags 1=2"},
         false},
        {"too many display lines",
         {"font_wいちkg0にkg0さんkg0しkg0ごkg0ろく", "flag1=3.endcl"},
         {"the page has 6 display lines"},
         true},
        {"conversation without an end",
         {"font_w「はい。」"},
         {"dead end: conversation ppl11 at line 1"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir(false);
        std::string bytes;
        for (const auto& l : c.ppl11) bytes += plat::utf8ToSjis(l) + "\r\n";
        dir.write("text/ppl11.txt", bytes);
        story::GameHost host;
        const StoryGraph g = story::searchStory(host, {});
        const check::StoryVerdict v = check::judgeStory(g);
        EXPECT_EQ(v.endingReachable, c.finishes);
        std::string seen;
        for (const std::string& f : fitProblems(g, check::fitLimitsOf(host.form())))
            seen += f + "\n";
        for (const check::StoryProblem& d : v.deadEnds) seen += d.what + "\n";
        for (const std::string& want : c.found) EXPECT_THAT(seen, HasSubstr(want));
        if (!c.finishes) {
            EXPECT_GT(v.doomedCount, 0u);
        }
        EXPECT_TRUE(g.errors.empty());
    }
}

}  // namespace
