// SPDX-License-Identifier: MIT
// Breadth-first search over game states, recording the graph as it goes.
#include "tools/story/story_search.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "game/Unit1.h"
#include "platform/app.h"
#include "script/script_text.h"
#include "tools/story/form_snapshot.h"
#include "tools/story/game_host.h"

namespace story {

namespace {

constexpr int kEnding = StoryGraph::kEnding;

// For the key q the coordinates stay 0 and are not used.
struct Click {
    plat::Control* control = nullptr;  // nullptr: the key q
    int x = 0, y = 0;
};

// A point where `c` is the control a click lands on, if there is one.
bool hitPoint(const TForm1& f, plat::Control* c, int& x, int& y) {
    if (!c->drawn() || !c->visible() || !c->enabled() || !c->onClick || c->width() <= 0 ||
        c->height() <= 0)
        return false;
    // A control that lies wholly under another one that takes clicks can never be hit.
    const auto& order = f.stacking();
    // The stacking list runs from back to front, so only controls after c can cover it. c must be
    // in the list, or the start would lie past its end. Cover made up of several controls together
    // isn't noticed here; the probes below deal with that.
    for (auto it = std::find(order.begin(), order.end(), c) + 1; it < order.end(); ++it) {
        const plat::Control* o = *it;
        if (o->drawn() && o->visible() && o->enabled() && o->left() <= c->left() &&
            o->top() <= c->top() && o->left() + o->width() >= c->left() + c->width() &&
            o->top() + o->height() >= c->top() + c->height())
            return false;
    }
    // The centre is tried first because it usually spares the scan below.
    const int cx = c->left() + c->width() / 2, cy = c->top() + c->height() / 2;
    if (f.controlAt(cx, cy) == c) {
        x = cx;
        y = cy;
        return true;
    }
    // Probes every third pixel from the top left corner: a control 10 wide at left 20 is tried at
    // x = 20, 23, 26 and 29. Points outside the client area are skipped.
    for (int py = c->top(); py < c->top() + c->height(); py += 3)
        for (int px = c->left(); px < c->left() + c->width(); px += 3)
            if (px >= 0 && py >= 0 && px < plat::Form::kClientWidth &&
                py < plat::Form::kClientHeight && f.controlAt(px, py) == c) {
                x = px;
                y = py;
                return true;
            }
    return false;
}

// Lists clicks from back to front with the key q last, so there is at least one action in any
// state. keyOf writes the same list into the key, which makes its order part of a state's
// identity.
std::vector<Click> clicksOf(const TForm1& f) {
    std::vector<Click> out;
    for (plat::Control* c : f.stacking()) {
        Click a{c, 0, 0};
        if (hitPoint(f, c, a.x, a.y)) out.push_back(a);
    }
    out.push_back(Click{});
    return out;
}

// Where an arrow leads: a place, or a transition script.
std::string exitLabel(std::int32_t target) {
    // Targets from 1000 up are scripts: 2001 gives "transition demo2001", while 12 gives "place
    // 12".
    return target >= 1000 ? "transition demo" + std::to_string(target)
                          : "place " + std::to_string(target);
}

// The action in the player's words, and the script it starts as the game names it.
Action actionOf(const TForm1& f, const Click& a) {
    const std::string place = " at place " + std::to_string(f.placeno);
    if (!a.control) {
        // In story mode the key gets the same label as a click on Comf1, so actionId files both
        // under one action.
        if (f.mode == "story")
            return {"command button (chapter " + std::to_string(f.storyno) + ")"};
        return {"key q"};
    }
    const std::string& n = a.control->name();
    for (const char* icon : {"ppl", "obj"}) {
        // The name is a three-letter prefix and one more character, with the place number put
        // between them for the script: obj3 at place 12 starts "obj123".
        if (n.rfind(icon, 0) == 0 && n.size() == 4) {
            const std::string script = icon + std::to_string(f.placeno) + n.substr(3);
            return {std::string(icon[0] == 'p' ? "person " : "object ") + n.substr(3) + place +
                        " (" + script + ")",
                    script};
        }
    }
    const std::pair<const char*, std::int32_t> arrows[] = {
        {"up", f.exit_u}, {"right", f.exit_r}, {"down", f.exit_d}, {"left", f.exit_l}};
    for (const auto& [direction, target] : arrows) {
        // The direction's first letter completes the control's name, as in Move_u for up. An exit
        // to a place leaves the script empty, so expand doesn't look for one.
        if (n == std::string("Move_") + direction[0]) {
            return {std::string(direction) + " arrow" + place + " (to " + exitLabel(target) + ")",
                    target >= 1000 ? "demo" + std::to_string(target) : ""};
        }
    }
    if ((n == "Clicklabel" || n == "Meswin") && f.mode == "mes")
        return {"next page (" + f.mesname + ")"};
    if (n == "Comf1") return {"command button (chapter " + std::to_string(f.storyno) + ")"};
    return {"click on " + n};
}

// Keeps a queue of states still to be expanded. expand restores a state's snapshot before each
// action, and intern turns the outcome into a known or a new id. run moves the graph out at the
// end, so one object serves one search.
class Search {
  public:
    Search(GameHost& host, const SearchOptions& o) : host_(host), opt_(o) {}

    StoryGraph run() {
        // The ending takes index 0 and has no snapshot. The start then becomes 1, as kStart
        // expects, and state id finds its snapshot at id - 1.
        g_.states.emplace_back();  // the ending
        g_.states[kEnding].expanded = true;

        host_.reviveIfClosed();
        // Drops errors left from before, so that they aren't recorded as coming from the start of
        // the game.
        host_.takeErrors();
        host_.enterTitleState();
        TForm1& f0 = host_.form();
        plat::app().guarded([&] { f0.gamestart(); });
        for (auto& e : host_.takeErrors()) noteError(e, -1, -1);
        const int start = intern(-1, -1);
        // The start is put in the queue by hand below; left in fresh_, it would be queued a second
        // time by the first expand.
        fresh_.clear();

        std::deque<int> queue{start};
        auto lastReport = std::chrono::steady_clock::now();
        while (!queue.empty()) {
            // The count takes in states that still wait, and is checked only between expansions.
            // With a limit of 100 and 99 known, one expansion that adds 5 still completes, and the
            // search stops at 104.
            if (explored() >= opt_.maxStates) {
                g_.capped = true;
                break;
            }
            const int id = queue.front();
            queue.pop_front();
            expand(id, queue);
            auto now = std::chrono::steady_clock::now();
            if (opt_.progress && now - lastReport > std::chrono::milliseconds(250)) {
                opt_.progress(explored(), queue.size());
                lastReport = now;
            }
        }
        if (opt_.progress) opt_.progress(explored(), queue.size());
        return std::move(g_);
    }

  private:
    std::size_t explored() const { return g_.states.size() - 1; }

    // The key of the state the form is in now.
    std::string keyOf(const TForm1& f) {
        std::string k;
        // The separator after each part keeps neighbours apart: without it, 1 then 23 and 12 then
        // 3 would both read 123.
        auto put = [&](const std::string& s) {
            k += s;
            k += '\x1f';
        };
        auto num = [&](std::int64_t v) { put(std::to_string(v)); };
        put(f.mode);
        num(f.storymode);
        num(f.storyno);
        num(f.placeno);
        for (int i = 1; i <= 50; ++i) num(f.flags[static_cast<std::size_t>(i)]);
        put(f.bgname);
        num(f.exit_u);
        num(f.exit_r);
        num(f.exit_d);
        num(f.exit_l);
        for (const Click& a : clicksOf(f)) put(a.control ? a.control->name() : "q");
        if (f.mode == "mes") {
            put(f.mesname);
            // The buffer's number stands in for its text, which keeps keys short while different
            // texts under one script name still differ.
            num(textId(f));
            // Past the last line every page is empty: those cursors are one state.
            num(std::min(f.mesline, f.Memo1->count()));
            num(f.mesbusy);
        } else if (f.mode == "story") {
            put(f.mesname);
            // Chapters without a step plan only count their steps.
            const bool planned = f.storyno >= 2 && f.storyno <= 5;
            // A count that only grows would make a new key at each step, and the search could go
            // on without end.
            num(planned ? f.storystep : 0);
            num(planned ? f.mesline : 0);
        }
        return k;
    }

    // Numbers texts from 0 in the order met. The size is read before the insertion, so a new text
    // gets the count of those before it.
    int textId(const TForm1& f) {
        auto [it, fresh] = texts_.try_emplace(bufferText(f), static_cast<int>(texts_.size()));
        return it->second;
    }

    // The map and g_.flagSets grow together, so the number is also the index into flagSets.
    int flagSetId(const Flags& flags) {
        auto [it, fresh] = flagSetIndex_.try_emplace(flags, static_cast<int>(g_.flagSets.size()));
        if (fresh) g_.flagSets.push_back(flags);
        return it->second;
    }

    // The state the form is in, made when new.
    int intern(int parent, int action) {
        TForm1& f = host_.form();
        std::string key = keyOf(f);
        auto it = index_.find(key);
        // A known state keeps its first parent and action, which is why pathTo gives the way found
        // first.
        if (it != index_.end()) return it->second;
        const int id = g_.stateCount();
        State s;
        s.mode = f.mode;
        s.chapter = f.storyno;
        s.step = f.storystep;
        s.place = f.placeno;
        if (f.mode == "mes" || f.mode == "story") {
            s.script = f.mesname;
            s.line = f.mesline;
        }
        // mesline counts from 1 here: with mesline 3 the text comes from index 2.
        if (f.mode == "mes") s.lineText = f.Memo1->line(f.mesline - 1);
        s.background = f.bgname;
        s.flags = flagSetId(f.flags);
        s.parent = parent;
        s.parentAction = action;
        g_.states.push_back(std::move(s));
        notePage(f, id);
        // Every new state adds exactly one snapshot, in the order of the ids; skipping one would
        // shift the snapshots of all later states.
        snaps_.push_back(std::make_unique<FormSnapshot>(taker_.take(f)));
        index_.emplace(std::move(key), id);
        fresh_.push_back(id);
        return id;
    }

    // The page on show in a new state, when it is one not met before.
    void notePage(const TForm1& f, int state) {
        Page p;
        p.script = f.mesname;
        p.state = state;
        if (f.mode == "mes") {
            p.text = f.Meswin->caption();
        } else if (f.mode == "story" && f.scrollcaption->visible() && f.mesline > 0) {
            p.caption = true;
            p.text = f.scrollcaption->caption();
            p.width = f.scrollcaption->width();
        } else {
            return;
        }
        // The same text counts twice if it appears both as a caption and as a typed page, or under
        // two scripts.
        if (pagesSeen_.insert({p.script, p.text, p.caption}).second)
            g_.pages.push_back(std::move(p));
    }

    // Actions are the same when their labels are; the script kept is that of the first.
    int actionId(Action a) {
        auto [it, fresh] = actionIndex_.try_emplace(a.label, static_cast<int>(g_.actions.size()));
        if (fresh) g_.actions.push_back(std::move(a));
        return it->second;
    }

    // Any exception from scriptBytes counts as a missing script. The answer is remembered, so each
    // name is looked up once.
    bool scriptExists(const std::string& name) {
        auto it = exists_.find(name);
        if (it != exists_.end()) return it->second;
        bool ok = true;
        try {
            script::scriptBytes(name);
        } catch (...) {
            ok = false;
        }
        return exists_[name] = ok;
    }

    // The edge an action took, with what it did to the flags.
    void addEdge(int to, int action, const Flags& before, const Flags& after) {
        // The changes are appended right after this, so they lie side by side. If 40 are stored
        // already and flags 3 and 7 differ, the edge gets firstChange 40 and changeCount 2.
        Edge e{to, action, static_cast<std::uint32_t>(g_.flagChanges.size()), 0};
        for (int i = 1; i <= 50; ++i)
            if (before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)]) {
                g_.flagChanges.push_back(
                    {i, before[static_cast<std::size_t>(i)], after[static_cast<std::size_t>(i)]});
                ++e.changeCount;
            }
        g_.edges.push_back(e);
    }

    void expand(int id, std::deque<int>& queue) {
        // Snapshots are kept only until their state is expanded.
        std::unique_ptr<FormSnapshot> snap = std::move(snaps_[static_cast<std::size_t>(id - 1)]);
        g_.states[static_cast<std::size_t>(id)].expanded = true;
        // Nothing but this state's edges is added until the count is taken below, which keeps them
        // in one run. The state is indexed anew each time because intern can grow the vector and
        // move its elements.
        g_.states[static_cast<std::size_t>(id)].firstEdge =
            static_cast<std::uint32_t>(g_.edges.size());
        TForm1* f = &host_.form();
        restore(*f, *snap);
        const std::vector<Click> clicks = clicksOf(*f);
        std::vector<std::string> names;
        // Names are copied now because the control pointers die with the form if an action closes
        // the game.
        for (const Click& a : clicks) names.push_back(a.control ? a.control->name() : "");
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            f = &host_.form();
            // The first action uses the restore above; each later one has to undo what the action
            // before it did, or fill a newly made form.
            if (i > 0) restore(*f, *snap);
            // The form may be a new one after gameover: find the control again by its name.
            plat::Control* c = names[i].empty() ? nullptr : f->find(names[i]);
            const Click a{c, clicks[i].x, clicks[i].y};
            // The label is built before the action runs, since it reads the place, exits and mode
            // that the action may change.
            const int action = actionId(actionOf(*f, a));
            ++g_.actionsTried;
            if (c) {
                f->mouseMove(a.x, a.y);
                f->click(a.x, a.y);
            } else {
                f->keyPress('q');
            }
            // Taking the errors after each action ties them to that action.
            for (auto& e : host_.takeErrors()) noteError(e, id, action);
            // A closed game has no state to intern, so its edge leads to the ending.
            int to = kEnding;
            if (!host_.closed()) {
                const std::string& script = g_.actions[static_cast<std::size_t>(action)].script;
                if (!script.empty() && !scriptExists(script)) noteMissing(script, id, action);
                to = intern(id, action);
            }
            // The flags are read before reviveIfClosed, which would replace the form and its flags
            // with new ones.
            addEdge(to, action, snap->flags, host_.form().flags);
            host_.reviveIfClosed();
        }
        g_.states[static_cast<std::size_t>(id)].edgeCount =
            static_cast<std::uint32_t>(g_.edges.size()) -
            g_.states[static_cast<std::size_t>(id)].firstEdge;
        // New states join the back of the queue in the order found, which keeps the search breadth
        // first.
        for (int fresh : fresh_) queue.push_back(fresh);
        fresh_.clear();
    }

    void noteError(const std::string& message, int at, int action) {
        // Only the message is compared, so the same one met elsewhere adds no second entry.
        if (!errorSeen_.insert(message).second) return;
        g_.errors.push_back({message, at, action});
    }

    void noteMissing(const std::string& script, int at, int action) {
        if (!missingSeen_.insert(script).second) return;
        g_.missingScripts.push_back({script, at, action});
    }

    GameHost& host_;
    SearchOptions opt_;
    StoryGraph g_;
    std::vector<std::unique_ptr<FormSnapshot>> snaps_;  // snaps_[id - 1], until expanded
    std::unordered_map<std::string, int> index_;
    std::unordered_map<std::string, int> texts_;
    std::map<Flags, int> flagSetIndex_;
    std::unordered_map<std::string, int> actionIndex_;
    std::unordered_map<std::string, bool> exists_;
    std::set<std::string> errorSeen_, missingSeen_;
    std::set<std::tuple<std::string, std::string, bool>> pagesSeen_;
    // Ids made by intern since the queue was last filled; expand empties it.
    std::vector<int> fresh_;
    SnapshotTaker taker_;
};

}  // namespace

// Each call makes its own Search, so no ids or remembered texts carry over from one search to the
// next.
StoryGraph searchStory(GameHost& host, const SearchOptions& options) {
    return Search(host, options).run();
}

}  // namespace story
