// SPDX-License-Identifier: MIT
// Collapsing the explored states into the picture: a place is one node per chapter, a
// conversation one node per chapter and line it starts at (all its pages in it), a chapter's
// narration one node; then the edges between them, with the flags they set and depend on.
#include "tools/check/story_picture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/text.h"

namespace check {

namespace {

using story::StoryGraph;
using Kind = PictureNode::Kind;

std::string str(std::int64_t v) { return std::to_string(v); }

std::int32_t flag(const story::Flags& f, int n) { return f[static_cast<std::size_t>(n)]; }

// A conversation goes on in the same script, a chapter's narration in the same chapter.
bool sameRun(const story::State& a, const story::State& b) {
    if (a.mode != b.mode) return false;
    if (a.mode == "mes") return a.script == b.script;
    if (a.mode == "story") return a.chapter == b.chapter;
    return false;
}

std::string flagText(const story::Flags& before, const story::Flags& after) {
    std::string s;
    for (int i = 1; i <= 50; ++i)
        if (flag(before, i) != flag(after, i))
            s += (s.empty() ? "flag " : ", flag ") + str(i) + " = " + str(flag(after, i));
    return s;
}

// "person 1 at place 5 (ppl51)" drawn from the place itself: "person 1 (ppl51)".
std::string actionText(std::string label, int place) {
    const std::string at = " at place " + str(place);
    if (auto p = label.find(at); p != std::string::npos) label.erase(p, at.size());
    return label;
}

class Collapse {
  public:
    Collapse(const StoryGraph& g, const std::set<int>& tested) : g_(g), tested_(tested) {}

    StoryPicture run() {
        nodeOf_.assign(static_cast<std::size_t>(g_.stateCount()), -1);
        std::map<std::string, int> nodeOfKey;
        // States in the order found: a state's first way in comes from a state before it.
        for (int s = 0; s < g_.stateCount(); ++s) {
            const story::State& st = state(s);
            int node;
            if (s != StoryGraph::kEnding && st.parent > StoryGraph::kEnding &&
                sameRun(state(st.parent), st)) {
                node = nodeOf_[static_cast<std::size_t>(st.parent)];
            } else {
                auto [it, fresh] = nodeOfKey.try_emplace(keyOf(s), -1);
                if (fresh) it->second = newNode(s);
                node = it->second;
            }
            nodeOf_[static_cast<std::size_t>(s)] = node;
            p_.nodes[static_cast<std::size_t>(node)].states.push_back(s);
        }
        markStates();
        addEdges();
        return std::move(p_);
    }

  private:
    const story::State& state(int s) const { return g_.states[static_cast<std::size_t>(s)]; }
    const PictureNode& nodeOfState(int s) const {
        return p_.nodes[static_cast<std::size_t>(nodeOf_[static_cast<std::size_t>(s)])];
    }

    // The node a state starts when it does not go on with the one before it.
    std::string keyOf(int s) const {
        if (s == StoryGraph::kEnding) return "end";
        const story::State& st = state(s);
        const std::string chapter = str(st.chapter) + '|';
        if (st.mode == "koudou") return "place|" + chapter + str(st.place) + '|' + st.background;
        if (st.mode == "mes") return "mes|" + chapter + st.script + '|' + str(st.line);
        if (st.mode == "story") return "story|" + chapter;
        return st.mode;
    }

    int newNode(int s) {
        PictureNode n;
        const story::State& st = state(s);
        n.chapter = st.chapter;
        if (s == StoryGraph::kEnding) {
            n.kind = Kind::Ending;
            n.label = "the end\n(gameover)";
        } else if (st.mode == "koudou") {
            n.kind = Kind::Place;
            n.label = "place " + str(st.place);
            if (!st.background.empty()) n.label += "\n" + plat::sjisToUtf8(st.background);
        } else if (st.mode == "mes") {
            n.kind = Kind::Conversation;
            n.label = plat::sjisToUtf8(st.script) + "\nfrom line " + str(st.line);
        } else if (st.mode == "story") {
            n.kind = Kind::Chapter;
            n.label = "chapter " + str(st.chapter) + "\n(narration)";
        } else {
            n.label = plat::sjisToUtf8(st.mode);
        }
        p_.nodes.push_back(std::move(n));
        return static_cast<int>(p_.nodes.size()) - 1;
    }

    void markStates() {
        const std::vector<bool> reaching = g_.reachingEnding();
        for (PictureNode& n : p_.nodes) {
            n.doomed = true;
            for (int s : n.states) {
                n.start = n.start || s == StoryGraph::kStart;
                n.deadEnd = n.deadEnd || g_.isDeadEnd(s);
                n.doomed = n.doomed && !reaching[static_cast<std::size_t>(s)];
            }
        }
    }

    // Where the player came into s's node: s itself in a place, else the first page or step
    // along s's first way in.
    int entryOf(int s) const {
        if (nodeOfState(s).kind == Kind::Place) return s;
        while (state(s).parent > StoryGraph::kEnding &&
               nodeOf_[static_cast<std::size_t>(state(s).parent)] ==
                   nodeOf_[static_cast<std::size_t>(s)])
            s = state(s).parent;
        return s;
    }

    // The tested flags that hold one value in all of `some` but not in all of `all`.
    std::string condition(const std::set<int>& some, const std::set<int>& all) const {
        std::string s;
        for (int f : tested_) {
            auto single = [&](const std::set<int>& states) -> std::optional<std::int32_t> {
                const std::int32_t v = flag(g_.flagsOf(*states.begin()), f);
                for (int st : states)
                    if (flag(g_.flagsOf(st), f) != v) return std::nullopt;
                return v;
            };
            const auto v = single(some);
            if (v && !single(all))
                s += (s.empty() ? "flag " : ", flag ") + str(f) + " = " + str(*v);
        }
        return s;
    }

    void addEdges() {
        // Edges by what they show, with the ways in they were taken from.
        std::map<std::tuple<int, int, std::string, std::string>, std::set<int>> found;
        std::vector<std::tuple<int, int, std::string, std::string>> order;
        std::map<int, std::set<int>> entries;  // every way into each node
        for (int s = StoryGraph::kStart; s < g_.stateCount(); ++s) {
            const int from = nodeOf_[static_cast<std::size_t>(s)];
            const int entry = entryOf(s);
            entries[from].insert(entry);
            for (const story::Edge& e : g_.edgesFrom(s)) {
                const int to = nodeOf_[static_cast<std::size_t>(e.to)];
                if (to == from) continue;
                std::string action;
                if (nodeOfState(s).kind == Kind::Place)
                    action = actionText(g_.actions[static_cast<std::size_t>(e.action)].label,
                                        state(s).place);
                story::Flags after = g_.flagsOf(s);
                for (const story::FlagChange& c : g_.changesOf(e))
                    after[static_cast<std::size_t>(c.flag)] = c.to;
                auto key = std::make_tuple(from, to, action, flagText(g_.flagsOf(entry), after));
                auto [it, fresh] = found.try_emplace(key);
                if (fresh) order.push_back(key);
                it->second.insert(entry);
            }
        }
        for (const auto& key : order) {
            const auto& [from, to, action, flags] = key;
            p_.edges.push_back({from, to, action, flags, condition(found[key], entries[from])});
        }
        const int ending = nodeOf_[StoryGraph::kEnding];
        if (!entries.count(ending) &&
            std::none_of(p_.edges.begin(), p_.edges.end(),
                         [&](const PictureEdge& e) { return e.to == ending; }))
            p_.nodes[static_cast<std::size_t>(ending)].label += "\nnot reached";
    }

    const StoryGraph& g_;
    const std::set<int>& tested_;
    std::vector<int> nodeOf_;
    StoryPicture p_;
};

}  // namespace

StoryPicture pictureOf(const story::StoryGraph& graph, const std::set<int>& testedFlags) {
    return Collapse(graph, testedFlags).run();
}

}  // namespace check
