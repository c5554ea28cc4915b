// SPDX-License-Identifier: MIT
// The story picture that velmora-check --graph draws: the states of a small search, made by
// hand, collapsed into chapters, places and conversations, with the flags each edge depends on
// and sets; dead ends, lost states and the ending marked; the Graphviz text it becomes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tools/check/story_picture.h"

namespace {

using check::PictureNode;
using ::testing::HasSubstr;
using Kind = PictureNode::Kind;

// A search graph written by hand: states in the order a search finds them (a state's parent
// before it), edges per state.
class Graph {
  public:
    Graph() {
        g_.states.emplace_back();  // the ending
        g_.states[0].expanded = true;
        g_.flagSets.push_back({});
    }

    // A state; `flags` as {flag, value}; `parent` and `action` name its first way in.
    int state(const std::string& mode, int chapter, int place, const std::string& script, int line,
              std::map<int, int> flags, int parent = -1, const std::string& action = "") {
        story::State s;
        s.mode = mode;
        s.chapter = chapter;
        s.place = place;
        s.script = script;
        s.line = line;
        story::Flags f{};
        for (auto [n, v] : flags) f[static_cast<std::size_t>(n)] = v;
        g_.flagSets.push_back(f);
        s.flags = static_cast<int>(g_.flagSets.size()) - 1;
        s.parent = parent;
        s.parentAction = action.empty() ? -1 : actionId(action);
        s.expanded = true;
        g_.states.push_back(s);
        edges_.emplace_back();
        return g_.stateCount() - 1;
    }

    void background(int s, const std::string& name) {
        g_.states[static_cast<std::size_t>(s)].background = name;
    }

    void edge(int from, int to, const std::string& action) {
        edges_[static_cast<std::size_t>(from - 1)].push_back({to, actionId(action)});
    }

    // The graph, with the flag changes of every edge.
    const story::StoryGraph& done() {
        for (int s = 1; s < g_.stateCount(); ++s) {
            story::State& st = g_.states[static_cast<std::size_t>(s)];
            st.firstEdge = static_cast<std::uint32_t>(g_.edges.size());
            for (auto [to, action] : edges_[static_cast<std::size_t>(s - 1)]) {
                story::Edge e{to, action, static_cast<std::uint32_t>(g_.flagChanges.size()), 0};
                const story::Flags& a = g_.flagsOf(s);
                const story::Flags& b = to ? g_.flagsOf(to) : a;
                for (int i = 1; i <= 50; ++i)
                    if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) {
                        g_.flagChanges.push_back(
                            {i, a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]});
                        ++e.changeCount;
                    }
                g_.edges.push_back(e);
            }
            st.edgeCount = static_cast<std::uint32_t>(g_.edges.size()) - st.firstEdge;
        }
        return g_;
    }

  private:
    int actionId(const std::string& label) {
        for (std::size_t i = 0; i < g_.actions.size(); ++i)
            if (g_.actions[i].label == label) return static_cast<int>(i);
        g_.actions.push_back({label, ""});
        return static_cast<int>(g_.actions.size()) - 1;
    }

    story::StoryGraph g_;
    std::vector<std::vector<std::pair<int, int>>> edges_;
};

// A short story: chapter 2's narration (two steps) leads to place 1; the traveller there talks
// for two pages and sets flag 1 to 3 (and flag 30, which nothing tests), which opens the way up
// to place 2, where an object ends the game.
struct ShortStory {
    Graph graph;
    int step1, step2, place1, talk1, talk2, place1Open, place2;
    ShortStory() {
        Graph& g = graph;
        step1 = g.state("story", 2, 0, "story2", 1, {});
        step2 = g.state("story", 2, 0, "story2", 2, {}, step1, "command button (chapter 2)");
        place1 = g.state("koudou", 2, 1, "", 0, {}, step2, "command button (chapter 2)");
        talk1 = g.state("mes", 2, 1, "ppl11", 1, {}, place1, "person 1 at place 1 (ppl11)");
        talk2 = g.state("mes", 2, 1, "ppl11", 2, {{1, 3}}, talk1, "next page (ppl11)");
        place1Open = g.state("koudou", 2, 1, "", 0, {{1, 3}, {30, 1}}, talk2, "next page (ppl11)");
        place2 = g.state("koudou", 2, 2, "", 0, {{1, 3}, {30, 1}}, place1Open,
                         "up arrow at place 1 (to place 2)");
        g.edge(step1, step2, "command button (chapter 2)");
        g.edge(step2, place1, "command button (chapter 2)");
        g.edge(place1, talk1, "person 1 at place 1 (ppl11)");
        g.edge(place1, place1, "key q");
        g.edge(talk1, talk2, "next page (ppl11)");
        g.edge(talk2, place1Open, "next page (ppl11)");
        g.edge(place1Open, place2, "up arrow at place 1 (to place 2)");
        g.edge(place2, place1Open, "down arrow at place 2 (to place 1)");
        g.edge(place2, 0, "object 1 at place 2 (obj21)");
    }
};

const check::PictureEdge* findEdge(const check::StoryPicture& p, const std::string& from,
                                   const std::string& to) {
    for (const auto& e : p.edges)
        if (p.nodes[static_cast<std::size_t>(e.from)].label == from &&
            p.nodes[static_cast<std::size_t>(e.to)].label == to)
            return &e;
    return nullptr;
}

}  // namespace

TEST(StoryPicture, PagesStepsAndFlagsOfOnePlaceBecomeOneNodeEach) {
    ShortStory s;
    const check::StoryPicture p = check::pictureOf(s.graph.done(), {1});
    std::vector<std::pair<Kind, std::string>> nodes;
    for (const PictureNode& n : p.nodes) nodes.emplace_back(n.kind, n.label);
    EXPECT_THAT(nodes, ::testing::UnorderedElementsAre(
                           std::pair{Kind::Ending, std::string("the end\n(gameover)")},
                           std::pair{Kind::Chapter, std::string("chapter 2\n(narration)")},
                           std::pair{Kind::Place, std::string("place 1")},
                           std::pair{Kind::Conversation, std::string("ppl11\nfrom line 1")},
                           std::pair{Kind::Place, std::string("place 2")}));
    for (const PictureNode& n : p.nodes) {
        EXPECT_EQ(n.start, n.kind == Kind::Chapter) << n.label;
        EXPECT_FALSE(n.deadEnd || n.doomed) << n.label;
        EXPECT_EQ(n.chapter, n.kind == Kind::Ending ? 0 : 2) << n.label;
    }
    ASSERT_EQ(p.edges.size(), 6u);  // no edge for the steps, the pages or the key q in place

    // From a place: what the player does there, the place left out of it.
    const auto* talk = findEdge(p, "place 1", "ppl11\nfrom line 1");
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->action, "person 1 (ppl11)");
    EXPECT_EQ(talk->flags, "");
    // Out of a conversation: what it set, over all its pages, untested flags too.
    const auto* back = findEdge(p, "ppl11\nfrom line 1", "place 1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->action, "");
    EXPECT_EQ(back->flags, "flag 1 = 3, flag 30 = 1");
    // The way up is there only once flag 1 is 3, which a script tests; flag 30 is not named.
    const auto* up = findEdge(p, "place 1", "place 2");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->action, "up arrow (to place 2)");
    EXPECT_EQ(up->condition, "flag 1 = 3");
    // The way down is there in every state of place 2: no condition.
    const auto* down = findEdge(p, "place 2", "place 1");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->condition, "");
    const auto* end = findEdge(p, "place 2", "the end\n(gameover)");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->action, "object 1 (obj21)");
}

TEST(StoryPicture, ConditionsNameOnlyTestedFlags) {
    ShortStory s;
    const check::StoryPicture p = check::pictureOf(s.graph.done(), {});
    const auto* up = findEdge(p, "place 1", "place 2");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->condition, "");
    EXPECT_EQ(p.nodes.size(), 5u);
}

TEST(StoryPicture, DeadEndsLostStatesAndAnEndingNotReached) {
    Graph g;
    const int step = g.state("story", 2, 0, "story2", 1, {});
    const int place = g.state("koudou", 2, 1, "", 0, {{1, 1}}, step, "command button (chapter 2)");
    const int talk =
        g.state("mes", 2, 1, "ppl11", 1, {{1, 1}}, place, "person 1 at place 1 (ppl11)");
    const int empty = g.state("koudou", 2, 1, "", 0, {{1, 2}}, talk, "next page (ppl11)");
    g.background(empty, "bg107");
    g.edge(step, place, "command button (chapter 2)");
    g.edge(place, talk, "person 1 at place 1 (ppl11)");
    g.edge(talk, empty, "next page (ppl11)");
    g.edge(empty, empty, "key q");
    const check::StoryPicture p = check::pictureOf(g.done(), {1});
    std::map<std::string, const PictureNode*> byLabel;
    for (const PictureNode& n : p.nodes) byLabel[n.label] = &n;
    ASSERT_TRUE(byLabel.count("place 1\nbg107"));
    EXPECT_TRUE(byLabel["place 1\nbg107"]->deadEnd);
    EXPECT_TRUE(byLabel["place 1\nbg107"]->doomed);
    ASSERT_TRUE(byLabel.count("place 1"));
    EXPECT_FALSE(byLabel["place 1"]->deadEnd);
    EXPECT_TRUE(byLabel["place 1"]->doomed);
    EXPECT_TRUE(byLabel.count("the end\n(gameover)\nnot reached"));
}

TEST(StoryPicture, GraphvizTextFramesEachChapterAndEscapesLabels) {
    check::StoryPicture p;
    p.nodes.push_back({Kind::Ending, "the end", 0, false, false, false, {0}});
    p.nodes.push_back({Kind::Chapter, "chapter 2", 2, true, false, false, {1}});
    p.nodes.push_back({Kind::Place, "place \"1\"\\", 2, false, true, false, {2}});
    p.nodes.push_back({Kind::Conversation, "ppl31", 3, false, false, true, {3}});
    p.edges.push_back({1, 2, "", "flag 1 = 1", ""});
    p.edges.push_back({2, 3, "person 1 (ppl31)", "", "flag 4 = 2"});
    p.edges.push_back({3, 0, "", "", ""});
    const std::string dot = check::dotOf(p);
    EXPECT_EQ(dot.rfind("digraph story {\n", 0), 0u);
    EXPECT_THAT(dot, HasSubstr("subgraph cluster_chapter2 {\n    label=\"chapter 2\";"));
    EXPECT_THAT(dot, HasSubstr("subgraph cluster_chapter3 {"));
    EXPECT_THAT(dot, HasSubstr("  n0 [label=\"the end\", shape=doubleoctagon"));
    EXPECT_THAT(dot, HasSubstr("n1 [label=\"chapter 2\", shape=box3d"));
    EXPECT_THAT(dot, HasSubstr("penwidth=3"));
    EXPECT_THAT(dot, HasSubstr("n2 [label=\"place \\\"1\\\"\\\\\\n(dead end)\", shape=ellipse, "
                               "style=\"filled\", fillcolor=\"#f4a0a0\""));
    EXPECT_THAT(dot, HasSubstr("n3 [label=\"ppl31\", shape=box, style=\"rounded,filled\", "
                               "fillcolor=\"#d0d0d0\""));
    EXPECT_THAT(dot, HasSubstr("n1 -> n2 [label=\"sets flag 1 = 1\"];"));
    EXPECT_THAT(dot, HasSubstr("n2 -> n3 [label=\"person 1 (ppl31)\\nif flag 4 = 2\"];"));
    EXPECT_THAT(dot, HasSubstr("n3 -> n0;"));
    EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
}
