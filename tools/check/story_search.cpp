// Breadth-first search over game states. A state is a snapshot of the form; each action is a
// real click (through Form::click, on a control the player can hit) or the key q, applied to
// the snapshot restored into one form. States are told apart by what can change what happens
// next (mode, chapter and its step, place, flags, background, exits, what can be clicked, the
// script and its cursor), never by timers or caption positions.
#include "tools/check/story_search.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/text.h"
#include "script/script_text.h"
#include "tools/check/finding.h"
#include "tools/check/form_snapshot.h"
#include "tools/check/game_host.h"

namespace check {

namespace {

// Real states start at 1, so nodes_.size() - 1 is the number of states.
constexpr int kGoal = 0;            // the node that stands for the closed game
// The counts of dead ends and doomed states go on past this limit; only the texts stop.
constexpr std::size_t kShown = 10;  // problems of one kind printed in full

// The pointer belongs to the form the list was made from. expand() looks the control up again by
// name before using it, since the form can be replaced.
struct Action {
    plat::Control* control = nullptr;  // nullptr: the key q
    int x = 0, y = 0;
};

// One state in the search graph. next has one entry per action tried, in the order of actionsOf(),
// including repeats and actions that lead back to the same state. The parent is the first way in
// that was found; the start and the ending have -1.
struct Node {
    int parent = -1;
    int label = -1;  // the action from the parent
    std::vector<int> next;
    bool expanded = false;
    std::unique_ptr<FormSnapshot> snap;  // dropped once expanded
    std::string description;
};

// A point where `c` is the control a click lands on, if there is one.
bool hitPoint(const TForm1& f, plat::Control* c, int& x, int& y) {
    if (!c->drawn() || !c->visible() || !c->enabled() || !c->onClick || c->width() <= 0 ||
        c->height() <= 0)
        return false;
    // A control that lies wholly under another one that takes clicks can never be hit.
    const auto& order = f.stacking();
    // Only a single control that covers c completely rules it out here, e.g. one spanning 0 to 100
    // over one spanning 10 to 60 on both axes. Partial covers are left to the point tests below.
    for (auto it = std::find(order.begin(), order.end(), c) + 1; it < order.end(); ++it) {
        const plat::Control* o = *it;
        if (o->drawn() && o->visible() && o->enabled() && o->left() <= c->left() &&
            o->top() <= c->top() && o->left() + o->width() >= c->left() + c->width() &&
            o->top() + o->height() >= c->top() + c->height())
            return false;
    }
    // The centre is tried first, which spares the scan when nothing lies over it.
    const int cx = c->left() + c->width() / 2, cy = c->top() + c->height() / 2;
    if (f.controlAt(cx, cy) == c) {
        x = cx;
        y = cy;
        return true;
    }
    // Scans a grid of every third pixel from the top left corner: a control at left 20 and 10 wide
    // is tried at x = 20, 23, 26 and 29. Points outside the client area are skipped.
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

// Clickable controls in stacking order, then the key q, so the list is never empty. keyOf() writes
// the names in this order, which makes the order part of a state's identity.
std::vector<Action> actionsOf(const TForm1& f) {
    std::vector<Action> out;
    for (plat::Control* c : f.stacking()) {
        Action a{c, 0, 0};
        if (hitPoint(f, c, a.x, a.y)) out.push_back(a);
    }
    out.push_back(Action{});
    return out;
}

// Targets from 1000 up are transitions, lower ones places: 1001 gives "transition demo1001", 5
// gives "place 5".
std::string exitLabel(std::int32_t target) {
    return target >= 1000 ? "transition demo" + std::to_string(target)
                          : "place " + std::to_string(target);
}

// Must be called before the action is carried out, as it reads the place, exits and script name
// that the action may change. At place 5, "ppl1" gives "person 1 at place 5 (ppl51)".
std::string actionLabel(const TForm1& f, const Action& a) {
    const std::string place = " at place " + std::to_string(f.placeno);
    if (!a.control)
        return f.mode == "story" ? "command button (chapter " + std::to_string(f.storyno) + ")"
                                 : "key q";
    const std::string& n = a.control->name();
    if (n.rfind("ppl", 0) == 0 && n.size() == 4)
        return "person " + n.substr(3) + place + " (ppl" + std::to_string(f.placeno) + n.substr(3) +
               ")";
    if (n.rfind("obj", 0) == 0 && n.size() == 4)
        return "object " + n.substr(3) + place + " (obj" + std::to_string(f.placeno) + n.substr(3) +
               ")";
    if (n == "Move_u") return "up arrow" + place + " (to " + exitLabel(f.exit_u) + ")";
    if (n == "Move_r") return "right arrow" + place + " (to " + exitLabel(f.exit_r) + ")";
    if (n == "Move_d") return "down arrow" + place + " (to " + exitLabel(f.exit_d) + ")";
    if (n == "Move_l") return "left arrow" + place + " (to " + exitLabel(f.exit_l) + ")";
    if ((n == "Clicklabel" || n == "Meswin") && f.mode == "mes")
        return "next page (" + f.mesname + ")";
    if (n == "Comf1") return "command button (chapter " + std::to_string(f.storyno) + ")";
    return "click on " + n;
}

// Flags run from 1 to 50 and index 0 is left out. Only nonzero ones are listed, e.g. "flags 1=3
// 12=1".
std::string flagsText(const std::array<std::int32_t, 51>& flags) {
    std::string s;
    for (int i = 1; i <= 50; ++i)
        if (flags[static_cast<std::size_t>(i)])
            s += " " + std::to_string(i) + "=" + std::to_string(flags[static_cast<std::size_t>(i)]);
    return s.empty() ? "all flags 0" : "flags" + s;
}

// Text for the findings. It is made when the state is first met, because the snapshot is gone by
// the time judge() needs it.
std::string describe(const TForm1& f) {
    std::string s;
    if (f.mode == "mes") {
        std::string line = f.Memo1->line(f.mesline - 1);
        s = "conversation " + f.mesname + " at line " + std::to_string(f.mesline);
        if (!line.empty()) s += " \"" + shortened(plat::sjisToUtf8(line), 24) + "\"";
        s += ", place " + std::to_string(f.placeno);
    } else if (f.mode == "story") {
        s = "chapter " + std::to_string(f.storyno) + " step " + std::to_string(f.storystep) +
            ", place " + std::to_string(f.placeno);
    } else if (f.mode == "koudou") {
        s = "exploring place " + std::to_string(f.placeno);
    } else {
        s = "mode " + f.mode;
    }
    if (!f.bgname.empty()) s += " (background " + f.bgname + ")";
    return s + ", " + flagsText(f.flags);
}

// run() drives the search: expand() tries the actions of one state, intern() turns each resulting
// form into a node, and judge() works on the finished graph. An object serves for one run, since
// the result is moved out.
class Search {
  public:
    Search(GameHost& host, const SearchOptions& o) : host_(host), opt_(o) {}

    SearchResult run() {
        // The ending must be added first to get index kGoal, and the start next to get index 1,
        // which judge() relies on.
        nodes_.emplace_back();  // the ending
        nodes_[kGoal].expanded = true;
        nodes_[kGoal].description = "the ending";

        host_.reviveIfClosed();
        // Errors left from before are thrown away, so that they are not reported as the story's.
        host_.takeErrors();
        host_.enterTitleState();
        TForm1& f0 = host_.form();
        plat::app().guarded([&] { f0.gamestart(); });
        // No action has been taken yet, so these errors carry an empty path.
        for (auto& e : host_.takeErrors()) noteError(e, -1, -1);
        const int start = intern(-1, -1);
        // The start is queued by hand below. Left in fresh_, it would be queued a second time by
        // the first expand(), and its snapshot would already be gone.
        fresh_.clear();

        std::deque<int> queue{start};
        auto lastReport = std::chrono::steady_clock::now();
        while (!queue.empty()) {
            // Checked between expansions, so one expansion can pass the limit: with a limit of
            // 100, a state expanded at 99 that adds 4 ends the search at 103. The states still
            // queued stay unexpanded, which judge() takes into account.
            if (nodes_.size() - 1 >= opt_.maxStates) {
                res_.capped = true;
                break;
            }
            const int id = queue.front();
            queue.pop_front();
            expand(id, queue);
            auto now = std::chrono::steady_clock::now();
            if (opt_.progress && now - lastReport > std::chrono::milliseconds(250)) {
                opt_.progress(nodes_.size() - 1, queue.size());
                lastReport = now;
            }
        }
        if (opt_.progress) opt_.progress(nodes_.size() - 1, queue.size());
        res_.states = nodes_.size() - 1;
        judge();
        return std::move(res_);
    }

  private:
    // The key of the state the form is in now.
    std::string keyOf(const TForm1& f) {
        // The separator after each field keeps neighbours apart: 1 then 23 must not read the same
        // as 12 then 3.
        std::string k;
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
        for (const Action& a : actionsOf(f)) put(a.control ? a.control->name() : "q");
        if (f.mode == "mes") {
            put(f.mesname);
            // The script's name alone is not enough, because the same name can stand with
            // different text in Memo1.
            num(textId(f));
            // Past the last line every page is empty: those cursors are one state.
            num(std::min(f.mesline, f.Memo1->count()));
            num(f.mesbusy);
        } else if (f.mode == "story") {
            put(f.mesname);
            // Chapters without a step plan only count their steps.
            const bool planned = f.storyno >= 2 && f.storyno <= 5;
            // Writing 0 folds all steps of an unplanned chapter into one state, if nothing else
            // differs. With the raw count, each further step would be a new state and the search
            // would run on towards maxStates.
            num(planned ? f.storystep : 0);
            num(planned ? f.mesline : 0);
        }
        return k;
    }

    // Numbers the distinct texts in the order they are met, which keeps whole scripts out of the
    // keys. The line break after each line tells the lines "a", "b" from the single line "ab".
    int textId(const TForm1& f) {
        std::string t;
        for (const auto& l : f.Memo1->lines()) t += l + "\n";
        auto [it, fresh] = texts_.try_emplace(std::move(t), static_cast<int>(texts_.size()));
        return it->second;
    }

    // The node for the state the form is in, made when new.
    int intern(int parent, int label) {
        // A known state keeps its first parent and label. As the search is breadth first, that
        // first way in is also a shortest one, which the printed paths depend on.
        TForm1& f = host_.form();
        std::string key = keyOf(f);
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        const int id = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        Node& n = nodes_.back();
        n.parent = parent;
        n.label = label;
        n.snap = std::make_unique<FormSnapshot>(taker_.take(f));
        n.description = describe(f);
        index_.emplace(std::move(key), id);
        fresh_.push_back(id);
        return id;
    }

    int labelId(const std::string& s) {
        auto [it, fresh] = labelIndex_.try_emplace(s, static_cast<int>(labels_.size()));
        if (fresh) labels_.push_back(s);
        return it->second;
    }

    // Any exception while reading counts as not existing. The answer is remembered, so a script is
    // read here at most once per search.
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

    void expand(int id, std::deque<int>& queue) {
        // Taking the snapshot out of the node frees it when this function returns, so only states
        // still waiting hold one. A state can therefore be expanded just once.
        std::unique_ptr<FormSnapshot> snap = std::move(nodes_[static_cast<std::size_t>(id)].snap);
        nodes_[static_cast<std::size_t>(id)].expanded = true;
        TForm1* f = &host_.form();
        restore(*f, *snap);
        const std::vector<Action> actions = actionsOf(*f);
        std::vector<std::string> names;
        for (const Action& a : actions) names.push_back(a.control ? a.control->name() : "");
        for (std::size_t i = 0; i < actions.size(); ++i) {
            // Asked for afresh on each round, because reviving a closed game can bring a new form.
            // The first action needs no restore, as the snapshot was put back above.
            f = &host_.form();
            if (i > 0) restore(*f, *snap);
            // The form may be a new one after gameover: find the control again by its name.
            plat::Control* c = names[i].empty() ? nullptr : f->find(names[i]);
            const Action a{c, actions[i].x, actions[i].y};
            // The label and the old script name are read before the click, which can change both.
            const int label = labelId(actionLabel(*f, a));
            const std::string before = f->mesname;
            const bool startsScript =
                c && (names[i].rfind("ppl", 0) == 0 || names[i].rfind("obj", 0) == 0 ||
                      names[i].rfind("Move_", 0) == 0);
            ++res_.actions;
            if (c) {
                f->mouseMove(a.x, a.y);
                f->click(a.x, a.y);
            } else {
                f->keyPress('q');
            }
            int to;
            // A closed game has to be handled before intern(), which would otherwise record the
            // form as an ordinary state. Its errors are collected before the game is revived for
            // the next action.
            if (host_.closed()) {
                to = kGoal;
                for (auto& e : host_.takeErrors()) noteError(e, id, label);
                host_.reviveIfClosed();
            } else {
                for (auto& e : host_.takeErrors()) noteError(e, id, label);
                // Only a changed script name is looked up, so clicking a person who starts nothing
                // reports nothing.
                if (startsScript && host_.form().mesname != before &&
                    !scriptExists(host_.form().mesname))
                    noteMissing(host_.form().mesname, id, label);
                to = intern(id, label);
            }
            // The reference is taken after intern(), which may grow nodes_ and move its elements.
            Node& n = nodes_[static_cast<std::size_t>(id)];
            // States are expanded in order of distance, so the first action that closes the game
            // ends a shortest path to the ending.
            if (to == kGoal && !reachedGoal_) {
                reachedGoal_ = true;
                goalParent_ = id;
                goalLabel_ = label;
            }
            n.next.push_back(to);
        }
        // New states join the end of the queue, which is what makes the search breadth first.
        for (int fresh : fresh_) queue.push_back(fresh);
        fresh_.clear();
    }

    // A message is reported once, with the path on which it first appeared.
    void noteError(const std::string& message, int at, int label) {
        if (errorSeen_.count(message)) return;
        errorSeen_.insert(message);
        res_.errors.push_back({"the game reports: " + message, pathTo(at, label)});
    }

    void noteMissing(const std::string& script, int at, int label) {
        if (!missingSeen_.insert(script).second) return;
        res_.missingScripts.push_back(
            {labels_[static_cast<std::size_t>(label)] + " starts script " + script +
                 ", which does not exist (neither text/" + script + ".txt nor a built-in text)",
             pathTo(at, label)});
    }

    // Walks the parents back to the start, then reverses the list. lastLabel adds one action after
    // the node, or none when it is -1; a node of -1 gives no steps of its own.
    std::vector<std::string> pathTo(int node, int lastLabel) const {
        std::vector<std::string> rev;
        if (lastLabel >= 0) rev.push_back(labels_[static_cast<std::size_t>(lastLabel)]);
        for (int n = node; n > 0 && nodes_[static_cast<std::size_t>(n)].parent >= 0;
             n = nodes_[static_cast<std::size_t>(n)].parent)
            rev.push_back(
                labels_[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(n)].label)]);
        return foldRepeats(std::vector<std::string>(rev.rbegin(), rev.rend()));
    }

    // Counts single actions, whereas pathTo() folds repeats: three equal page turns count 3 here
    // but fill one entry there.
    std::size_t pathLength(int node) const {
        std::size_t len = 0;
        for (int n = node; n > 0 && nodes_[static_cast<std::size_t>(n)].parent >= 0;
             n = nodes_[static_cast<std::size_t>(n)].parent)
            ++len;
        return len;
    }

    void judge() {
        res_.endingReachable = reachedGoal_;
        if (reachedGoal_) {
            res_.pathToEnding = pathTo(goalParent_, goalLabel_);
            // The 1 is the action that closed the game, which comes after goalParent_.
            res_.actionsToEnding = pathLength(goalParent_) + 1;
        }
        const std::size_t N = nodes_.size();
        // Which states can still reach the ending. A state the search did not get to counts as
        // able to, so that a capped search reports only what it has shown.
        std::vector<std::vector<int>> back(N);
        // Reversed edges allow one sweep backwards from the ending instead of a search from each
        // state. Node 0 has no edges of its own and is left out.
        for (std::size_t i = 1; i < N; ++i)
            for (int j : nodes_[i].next)
                back[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
        std::vector<char> good(N, 0);
        std::deque<int> q;
        good[kGoal] = 1;
        q.push_back(kGoal);
        for (std::size_t i = 1; i < N; ++i)
            if (!nodes_[i].expanded) {
                good[i] = 1;
                q.push_back(static_cast<int>(i));
            }
        while (!q.empty()) {
            int v = q.front();
            q.pop_front();
            for (int u : back[static_cast<std::size_t>(v)])
                if (!good[static_cast<std::size_t>(u)]) {
                    // Marked before it is queued, so a state enters the queue at most once even
                    // when the graph has loops.
                    good[static_cast<std::size_t>(u)] = 1;
                    q.push_back(u);
                }
        }
        for (std::size_t i = 1; i < N; ++i) {
            const Node& n = nodes_[i];
            if (!n.expanded) continue;
            bool wayOn = false;
            // An action that leads back to the same state is no way on; closing the game is one,
            // as node 0 differs from i.
            for (int j : n.next) wayOn |= j != static_cast<int>(i);
            if (!wayOn) {
                ++res_.deadEndCount;
                if (res_.deadEnds.size() < kShown)
                    res_.deadEnds.push_back(
                        {"dead end: " + n.description + "; nothing the player does changes it",
                         pathTo(static_cast<int>(i), -1)});
            }
            // A dead end is counted here as well, since it cannot reach the ending either.
            if (!good[i]) ++res_.doomedCount;
        }
        // The actions that lead from a state that can still reach the ending into one that cannot.
        std::set<int> shownTargets;
        for (std::size_t i = 1; i < N; ++i) {
            if (!good[i]) continue;
            for (std::size_t k = 0; k < nodes_[i].next.size(); ++k) {
                int j = nodes_[i].next[k];
                // Each such target is taken once, however many actions lead to it.
                if (good[static_cast<std::size_t>(j)] || !shownTargets.insert(j).second) continue;
                if (res_.pointsOfNoReturn.size() >= kShown) break;
                const Node& t = nodes_[static_cast<std::size_t>(j)];
                // The path shown is the first way found into the target, which need not pass
                // through state i.
                res_.pointsOfNoReturn.push_back(
                    {"the ending can no longer be reached after this: " + t.description,
                     pathTo(t.parent, t.label)});
            }
        }
        // If the start cannot reach the ending, no state found from it can, so the loop above had
        // no crossing to report.
        if (!good[1] && res_.pointsOfNoReturn.empty())
            res_.pointsOfNoReturn.push_back(
                {"the ending cannot be reached from the start: " + nodes_[1].description, {}});
    }

    // Held by reference, so the host must outlive the search; the options are copied.
    GameHost& host_;
    SearchOptions opt_;
    SearchResult res_;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> index_;
    std::unordered_map<std::string, int> texts_;
    std::vector<std::string> labels_;
    std::unordered_map<std::string, int> labelIndex_;
    std::unordered_map<std::string, bool> exists_;
    std::set<std::string> errorSeen_, missingSeen_;
    std::vector<int> fresh_;
    SnapshotTaker taker_;
    bool reachedGoal_ = false;
    int goalParent_ = -1, goalLabel_ = -1;
};

}  // namespace

// Joins only neighbours: "a", "a", "b", "a" becomes "a ×2", "b", "a". An empty list stays empty.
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

SearchResult searchStory(GameHost& host, const SearchOptions& options) {
    return Search(host, options).run();
}

}  // namespace check
