// SPDX-License-Identifier: MIT
// The story as the search found it: every state the player can reach, every action that leads
// from one state to another with the flags it changed, the scripts and pages met on the way and
// the errors the game reported. Enough to judge the story or to draw it, without searching again.
//
// Usage:
//   story::GameHost host;
//   story::StoryGraph g = story::searchStory(host, {});
//   for (int s = StoryGraph::kStart; s < g.stateCount(); ++s)
//       for (const story::Edge& e : g.edgesFrom(s)) ... g.actions[e.action].label ...
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace story {

using Flags = std::array<std::int32_t, 51>;  // flags[1] .. flags[50], as the game keeps them

// What the player can see of a state. The fields are the game's own, in Shift-JIS.
struct State {
    std::string mode;          // "story", "mes", "koudou" (or whatever the game was left in)
    std::int32_t chapter = 0;  // storyno
    std::int32_t step = 0;     // storystep, in story mode
    std::int32_t place = 0;    // placeno
    std::string script;        // the conversation (mode "mes") or the narration (mode "story")
    std::int32_t line = 0;     // mesline: the line of `script` last read
    std::string lineText;      // that line as written, in mode "mes"
    std::string background;    // bgname: the background over the place's own, or empty
    int flags = 0;             // index into StoryGraph::flagSets
    int parent = -1;           // the state the first way here comes from, and its action
    int parentAction = -1;
    bool expanded = false;  // every action was tried here (false only in a capped search)
    std::uint32_t firstEdge = 0, edgeCount = 0;  // into StoryGraph::edges
};

// What the player does, as one line: "person 1 at place 1 (ppl11)", "next page (ppl11)".
struct Action {
    std::string label;
    std::string script;  // the script it starts, as the game names it ("ppl11", "demo2001")
};

struct FlagChange {
    int flag;
    std::int32_t from, to;
};

struct Edge {
    int to;                                          // a state, or StoryGraph::kEnding
    int action;                                      // index into StoryGraph::actions
    std::uint32_t firstChange = 0, changeCount = 0;  // into StoryGraph::flagChanges
};

// A page shown or a caption risen, the first time the search met it.
struct Page {
    std::string script;
    std::string text;      // as the game shows it: display lines joined by CR LF
    bool caption = false;  // a narration caption; else a typed page of a conversation
    int width = 0;         // the caption's width as the game sized it
    int state = 0;         // where it was first seen
};

// Something the search met on the way: the game's message, or the name of a missing script.
struct Sighting {
    std::string what;
    int state = -1;   // the state the action was taken in (-1: at the start)
    int action = -1;  // the action, or -1
};

struct StoryGraph {
    static constexpr int kEnding = 0;  // the closed game, reached by gameover
    static constexpr int kStart = 1;   // the start of chapter 2

    std::vector<State> states;  // in the order found: breadth first, so parents come first
    std::vector<Edge> edges;
    std::vector<Action> actions;
    std::vector<Flags> flagSets;
    std::vector<FlagChange> flagChanges;
    std::vector<Page> pages;
    std::vector<Sighting> errors;          // each different error the game reported, first time
    std::vector<Sighting> missingScripts;  // scripts that actions start but that do not exist
    std::size_t actionsTried = 0;
    bool capped = false;  // the search stopped early; unexpanded states have no edges

    int stateCount() const { return static_cast<int>(states.size()); }
    std::span<const Edge> edgesFrom(int state) const;
    std::span<const FlagChange> changesOf(const Edge& e) const;
    const Flags& flagsOf(int state) const;

    // The actions of the first (shortest) way from the start to `state`, then `lastAction`.
    std::vector<std::string> pathTo(int state, int lastAction = -1) const;
    // For each state, whether the ending can be reached from it. A state the search did not
    // expand counts as able to, so that a capped search shows only what it has proven.
    std::vector<bool> reachingEnding() const;
    // Nothing the player does there leads anywhere else.
    bool isDeadEnd(int state) const;
    // The first edge into the ending, as the breadth-first search found it: the shortest way
    // there, or nullptr.
    const Edge* firstEdgeToEnding(int& from) const;
};

}  // namespace story
