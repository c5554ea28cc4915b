// SPDX-License-Identifier: MIT
// Questions about the graph the search found: ways to a state, which states can still reach
// the ending, dead ends.
#include "tools/story/story_graph.h"

#include <deque>

namespace story {

std::span<const Edge> StoryGraph::edgesFrom(int state) const {
    const State& s = states[static_cast<std::size_t>(state)];
    // A state's edges lie side by side, so a start and a count describe them. An unexpanded state
    // has count 0 and gives an empty span. The span is valid only while the vector isn't
    // reallocated.
    return std::span<const Edge>(edges).subspan(s.firstEdge, s.edgeCount);
}

std::span<const FlagChange> StoryGraph::changesOf(const Edge& e) const {
    return std::span<const FlagChange>(flagChanges).subspan(e.firstChange, e.changeCount);
}

const Flags& StoryGraph::flagsOf(int state) const {
    return flagSets[static_cast<std::size_t>(states[static_cast<std::size_t>(state)].flags)];
}

// Collects labels backwards along the parents and reverses them at the end. With a leading from 1
// to 4 and b from 4 to 9, pathTo(9, c) gathers c, b, a and returns a, b, c. The start has parent
// -1, which ends the walk.
std::vector<std::string> StoryGraph::pathTo(int state, int lastAction) const {
    std::vector<std::string> rev;
    if (lastAction >= 0) rev.push_back(actions[static_cast<std::size_t>(lastAction)].label);
    for (int n = state; n > kEnding && states[static_cast<std::size_t>(n)].parent >= 0;
         n = states[static_cast<std::size_t>(n)].parent)
        rev.push_back(
            actions[static_cast<std::size_t>(states[static_cast<std::size_t>(n)].parentAction)]
                .label);
    return {rev.rbegin(), rev.rend()};
}

// Turns every edge round and spreads from the goals over them, so each state is queued at most
// once.
std::vector<bool> StoryGraph::reachingEnding() const {
    const std::size_t n = states.size();
    std::vector<std::vector<int>> back(n);
    for (std::size_t i = 0; i < n; ++i)
        for (const Edge& e : edgesFrom(static_cast<int>(i)))
            back[static_cast<std::size_t>(e.to)].push_back(static_cast<int>(i));
    std::vector<bool> good(n, false);
    std::deque<int> queue;
    for (std::size_t i = 0; i < n; ++i)
        if (i == kEnding || !states[i].expanded) {
            good[i] = true;
            queue.push_back(static_cast<int>(i));
        }
    while (!queue.empty()) {
        const int v = queue.front();
        queue.pop_front();
        for (int u : back[static_cast<std::size_t>(v)])
            if (!good[static_cast<std::size_t>(u)]) {
                good[static_cast<std::size_t>(u)] = true;
                queue.push_back(u);
            }
    }
    return good;
}

bool StoryGraph::isDeadEnd(int state) const {
    if (state == kEnding || !states[static_cast<std::size_t>(state)].expanded) return false;
    // Edges back to the state itself don't count as a way out, and an expanded state without edges
    // is a dead end too.
    for (const Edge& e : edgesFrom(state))
        if (e.to != state) return false;
    return true;
}

const Edge* StoryGraph::firstEdgeToEnding(int& from) const {
    // States are numbered in breadth-first order, so the first match is a nearest one. Without a
    // match `from` stays untouched.
    for (int s = kStart; s < stateCount(); ++s)
        for (const Edge& e : edgesFrom(s))
            if (e.to == kEnding) {
                from = s;
                return &e;
            }
    return nullptr;
}

}  // namespace story
