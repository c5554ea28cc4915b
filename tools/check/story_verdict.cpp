// SPDX-License-Identifier: MIT
// Judging the graph: the first way to the ending, the states that have lost it, and what the
// search met on the way, in the words velmora-check prints.
#include "tools/check/story_verdict.h"

#include <set>

#include "cli/i18n.h"
#include "platform/text.h"
#include "tools/check/finding.h"

namespace check {

namespace {

using story::StoryGraph;

// Turns an explored story graph, which it only reads, into a StoryVerdict of translated one-line
// problems with the actions leading to them. judgeStory takes the recorded errors and missing
// scripts first, then the first edge into the ending, then passes over the states twice: once to
// count dead ends and lost states, once to find the edges that cross from a state that can reach
// the ending into one that cannot. describeState words a state for these messages, and foldRepeats
// shortens the paths.
constexpr std::size_t kShown = 10;  // problems of one kind printed in full

// Flags are numbered 1 to 50 here and those at zero are left out: flag 1 at 2 and flag 7 at 1 give
// "flags 1=2 7=1".
std::string flagsText(const story::Flags& flags) {
    std::string s;
    for (int i = 1; i <= 50; ++i)
        if (flags[static_cast<std::size_t>(i)])
            s += " " + std::to_string(i) + "=" + std::to_string(flags[static_cast<std::size_t>(i)]);
    return s.empty() ? std::string(_("all flags 0")) : _("flags") + s;
}

std::vector<std::string> foldedPath(const StoryGraph& g, int state, int lastAction) {
    return foldRepeats(g.pathTo(state, lastAction));
}

}  // namespace

std::string describeState(const StoryGraph& g, int state) {
    if (state == StoryGraph::kEnding) return _("the ending");
    const story::State& st = g.states[static_cast<std::size_t>(state)];
    std::string s;
    if (st.mode == "mes") {
        s = cli::fmt(_("conversation %s at line %d"), st.script.c_str(), st.line);
        // The line is held as Shift-JIS, so it is converted before shortening; the limit of 24
        // then applies to UTF-8 text.
        if (!st.lineText.empty()) s += " \"" + shortened(plat::sjisToUtf8(st.lineText), 24) + "\"";
        s += cli::fmt(_(", place %d"), st.place);
    } else if (st.mode == "story") {
        s = cli::fmt(_("chapter %d step %d"), st.chapter, st.step) +
            cli::fmt(_(", place %d"), st.place);
    } else if (st.mode == "koudou") {
        s = cli::fmt(_("exploring place %d"), st.place);
    } else {
        s = cli::fmt(_("mode %s"), st.mode.c_str());
    }
    if (!st.background.empty()) s += cli::fmt(_(" (background %s)"), st.background.c_str());
    return s + ", " + flagsText(g.flagsOf(state));
}

StoryVerdict judgeStory(const StoryGraph& g) {
    StoryVerdict v;
    // kShown does not limit errors or missing scripts: both lists are copied whole.
    for (const story::Sighting& e : g.errors)
        v.errors.push_back({_("the game reports: ") + e.what, foldedPath(g, e.state, e.action)});
    for (const story::Sighting& m : g.missingScripts)
        v.missingScripts.push_back(
            {cli::fmt(_("%s starts script %s, which does not exist (neither text/%s.txt nor a "
                        "built-in text)"),
                      g.actions[static_cast<std::size_t>(m.action)].label.c_str(), m.what.c_str(),
                      m.what.c_str()),
             foldedPath(g, m.state, m.action)});

    // Receives the state that the edge leaves. With no edge into the ending, the verdict keeps its
    // defaults.
    int from = -1;
    if (const story::Edge* last = g.firstEdgeToEnding(from)) {
        v.endingReachable = true;
        const std::vector<std::string> path = g.pathTo(from, last->action);
        // Counted before folding: three equal actions count as 3, though the printed path shows
        // one entry with ×3.
        v.actionsToEnding = path.size();
        v.pathToEnding = foldRepeats(path);
    }

    const std::vector<bool> good = g.reachingEnding();
    for (int i = StoryGraph::kStart; i < g.stateCount(); ++i) {
        // A state not yet expanded has not had its actions followed, so having no way on proves
        // nothing about it.
        if (!g.states[static_cast<std::size_t>(i)].expanded) continue;
        if (g.isDeadEnd(i)) {
            ++v.deadEndCount;
            // The count goes on when the list is full: 14 dead ends give deadEndCount 14 and 10
            // entries.
            if (v.deadEnds.size() < kShown)
                v.deadEnds.push_back(
                    {cli::fmt(_("dead end: %s; nothing the player does changes it"),
                              describeState(g, i).c_str()),
                     foldedPath(g, i, -1)});
        }
        if (!good[static_cast<std::size_t>(i)]) ++v.doomedCount;
    }
    // The actions that lead from a state that can still reach the ending into one that cannot.
    std::set<int> shownTargets;
    for (int i = StoryGraph::kStart; i < g.stateCount(); ++i) {
        if (!good[static_cast<std::size_t>(i)]) continue;
        for (const story::Edge& e : g.edgesFrom(i)) {
            // A lost state entered by several edges is reported once, at the first edge met.
            if (good[static_cast<std::size_t>(e.to)] || !shownTargets.insert(e.to).second) continue;
            if (v.pointsOfNoReturn.size() >= kShown) break;
            const story::State& t = g.states[static_cast<std::size_t>(e.to)];
            v.pointsOfNoReturn.push_back(
                {_("the ending can no longer be reached after this: ") + describeState(g, e.to),
                 foldedPath(g, t.parent, t.parentAction)});
        }
    }
    // With the start itself lost there may be no crossing to report, so this single problem with
    // an empty path stands in.
    if (g.stateCount() > StoryGraph::kStart && !good[StoryGraph::kStart] &&
        v.pointsOfNoReturn.empty())
        v.pointsOfNoReturn.push_back(
            {_("the ending cannot be reached from the start: ") +
                 describeState(g, StoryGraph::kStart),
             {}});
    return v;
}

std::vector<std::string> foldRepeats(const std::vector<std::string>& actions) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < actions.size();) {
        std::size_t j = i;
        while (j < actions.size() && actions[j] == actions[i]) ++j;
        out.push_back(j - i > 1 ? actions[i] + " ×" + std::to_string(j - i) : actions[i]);
        i = j;
    }
    return out;
}

}  // namespace check
