// SPDX-License-Identifier: MIT
// velmora-check's model check: a conversation that leaves its place empty is found as a dead
// end and as the point after which the story cannot be finished; a capped search says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/headless_game.h"
#include "tools/check/story_verdict.h"
#include "tools/story/game_host.h"
#include "tools/story/story_search.h"

namespace {

using ::testing::HasSubstr;

std::string joined(const std::vector<std::string>& path) {
    std::string s;
    for (const auto& p : path) s += p + "; ";
    return s;
}

TEST(CheckStory, FlagThatEmptiesThePlaceIsADeadEndAndThePointOfNoReturn) {
    testsupport::ScratchDir dir(false);
    // The traveller at place 1 sets flag 1 to 2 instead of 3: no person and no way up any more.
    dir.write("text/ppl11.txt",
              plat::utf8ToSjis("font_wch001「この先の道は、もう閉じてしまったよ。」\r\n"
                               "flag1=2.endcl\r\n"));
    story::GameHost host;
    const story::StoryGraph g = story::searchStory(host, {});
    const check::StoryVerdict r = check::judgeStory(g);
    EXPECT_FALSE(g.capped);
    EXPECT_FALSE(r.endingReachable);
    ASSERT_EQ(r.deadEndCount, 1u);
    EXPECT_THAT(r.deadEnds[0].what, HasSubstr("exploring place 1"));
    EXPECT_THAT(r.deadEnds[0].what, HasSubstr("flags 1=2"));
    // Reached by the whole chapter, the talk and its pages.
    EXPECT_THAT(
        joined(r.deadEnds[0].path),
        HasSubstr(
            "command button (chapter 2) ×59; person 1 at place 1 (ppl11); next page (ppl11); "));
    // Every state, the start included, has lost the ending.
    EXPECT_EQ(r.doomedCount, static_cast<std::size_t>(g.stateCount() - 1));
    ASSERT_FALSE(r.pointsOfNoReturn.empty());
    EXPECT_THAT(r.pointsOfNoReturn[0].what, HasSubstr("cannot be reached from the start"));
    EXPECT_TRUE(r.errors.empty());
}

TEST(CheckStory, OptionalTalkThatClosesTheGateIsThePointOfNoReturn) {
    testsupport::ScratchDir dir(false);
    // The man at place 3, whom nobody has to talk to, now closes the gate of place 2 (flag 13
    // = 1): its keeper is gone and with him the way to chapter 4. The old woman at place 3 has
    // a typo that the game reports when her page is shown.
    dir.write("text/ppl31.txt", plat::utf8ToSjis("font_wch001「門は、わしが閉じておいたよ。」\r\n"
                                                 "flag13=1.endcl\r\n"));
    dir.write("text/ppl32.txt", plat::utf8ToSjis("flag20=x.font_wch002「まだ早いよ。」\r\n"
                                                 "endcl\r\n"));
    story::GameHost host;
    const story::StoryGraph g = story::searchStory(host, {});
    const check::StoryVerdict r = check::judgeStory(g);
    EXPECT_TRUE(r.endingReachable);
    EXPECT_GT(r.doomedCount, 0u);
    EXPECT_LT(r.doomedCount, static_cast<std::size_t>(g.stateCount() - 1));
    ASSERT_FALSE(r.pointsOfNoReturn.empty());
    for (const auto& p : r.pointsOfNoReturn) {
        EXPECT_THAT(p.what, HasSubstr("can no longer be reached after this"));
        EXPECT_THAT(joined(p.path), HasSubstr("person 1 at place 3 (ppl31)"));
    }
    // Back at place 2 with the gate closed there is nothing left to do.
    ASSERT_GT(r.deadEndCount, 0u);
    EXPECT_THAT(r.deadEnds[0].what, HasSubstr("exploring place 2"));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0].what, HasSubstr("Script ppl32, line 1"));
    EXPECT_THAT(r.errors[0].what, HasSubstr("'x' is not a valid integer value"));
    EXPECT_THAT(joined(r.errors[0].path), HasSubstr("person 2 at place 3 (ppl32)"));
}

TEST(CheckStory, CapStopsTheSearchAndSaysSo) {
    testsupport::ScratchDir dir(false);
    story::GameHost host;
    story::SearchOptions o;
    o.maxStates = 40;
    std::size_t lastExplored = 0;
    o.progress = [&](std::size_t explored, std::size_t) { lastExplored = explored; };
    const story::StoryGraph g = story::searchStory(host, o);
    const check::StoryVerdict r = check::judgeStory(g);
    EXPECT_TRUE(g.capped);
    EXPECT_EQ(g.stateCount() - 1, 40);
    EXPECT_EQ(lastExplored, 40u);
    // Unexplored states count as still able to reach the ending: nothing is claimed lost.
    EXPECT_EQ(r.doomedCount, 0u);
    EXPECT_EQ(r.deadEndCount, 0u);
}

TEST(CheckStory, FoldRepeatsCountsRuns) {
    EXPECT_EQ(check::foldRepeats({"a", "a", "b", "a", "a", "a"}),
              (std::vector<std::string>{"a ×2", "b", "a ×3"}));
}

}  // namespace
