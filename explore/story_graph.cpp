// A breadth-first search over the scenes of the real game on the headless backend.
#include "explore/story_graph.h"

#include <deque>
#include <memory>
#include <sstream>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/text.h"

namespace explore {

// Only flags that are not zero are listed, because this text opens the fault messages about a
// scene and all fifty would bury the rest.
std::string Scene::describe() const {
    std::ostringstream out;
    out << "chapter " << storyno << ", place " << placeno << ", bg "
        << (bgname.empty() ? "-" : bgname) << ", flags";
    bool any = false;
    for (int i = 1; i <= 50; ++i) {
        if (flags[i] != 0) {
            out << " " << i << "=" << flags[i];
            any = true;
        }
    }
    if (!any) out << " none";
    return out.str();
}

namespace {

// Action gives the edge a scene to lead to, Closed makes it kEnd, and Stuck leaves it at kNowhere
// with the reason already among the faults.
enum class Outcome { Action, Closed, Stuck };

// Holds copies instead of a pointer to the control, because a new game may replace the form
// between two clicks of the same list.
struct Target {
    std::string control;
    int x = 0, y = 0;
    std::string script;  // what a transition arrow runs ("demo2001"); empty otherwise
};

// One game at a time on the application object; made anew when a game closes or gets stuck.
class Player {
  public:
    Player(const ExploreOptions& options, StoryGraph& graph) : options_(options), graph_(graph) {}
    ~Player() { stop(); }

    // A new game, past the title screen by a click, in the first chapter.
    bool start() {
        // The old form must be gone before the application is reset and a new form is made on it.
        stop();
        plat::Application& a = plat::app();
        a.reset();
        a.setBackend(std::make_unique<plat::HeadlessBackend>());
        a.setShowErrorBox(false);
        form_ = std::make_unique<TForm1>();
        a.setMainForm(form_.get());
        a.guarded([&] { form_->FormCreate(); });
        collectErrors("start-up");
        a.advance(100);
        // The middle of the 600 by 360 window.
        click(300, 180);
        collectErrors("the click on the title screen");
        if (form_->mode != "story") {
            graph_.faults.push_back("a click on the title screen did not start the game (mode " +
                                    form_->mode + ")");
            return false;
        }
        return true;
    }

    void stop() {
        // Without a form there is nothing to do, so start(), the search and the destructor may all
        // call this in turn.
        if (!form_) return;
        plat::Application& a = plat::app();
        a.guarded([&] { form_->FormDestroy(); });
        // Errors raised while closing are dropped, not recorded, so the destructor adds nothing to
        // a graph that is being returned.
        a.takeErrors();
        // The application is given a plain pointer to the form, so it is detached before the form
        // is destroyed.
        a.setMainForm(nullptr);
        form_.reset();
        a.reset();
    }

    bool running() const { return form_ && !plat::app().terminated(); }
    TForm1& form() { return *form_; }

    // Must read the same fields that restore() writes; a field added to Scene belongs in both.
    // bgname is part of the state because showplace() draws it instead of the place's own
    // background.
    Scene scene() const {
        Scene s;
        s.storyno = form_->storyno;
        s.placeno = form_->placeno;
        s.bgname = form_->bgname;
        s.flags = form_->flags;
        return s;
    }

    // Puts the game into action mode at the scene, as the end of a conversation does.
    void restore(const Scene& s) {
        form_->storyno = s.storyno;
        form_->placeno = s.placeno;
        form_->bgname = s.bgname;
        form_->flags = s.flags;
        plat::app().guarded([&] {
            form_->clear_scrollcaption();
            form_->mesmodeoff();
        });
    }

    // Every icon and arrow a click can reach now, with a point that reaches it.
    std::vector<Target> targets() const {
        // This order, objects, then people, then arrows, is also the order of a scene's edges, and
        // so decides how newly found scenes are numbered.
        std::vector<plat::Image*> candidates;
        for (int n = 1; n <= 6; ++n) candidates.push_back(form_->obj[n]);
        for (int n = 1; n <= 6; ++n) candidates.push_back(form_->ppl[n]);
        for (plat::Image* m : {form_->Move_u, form_->Move_r, form_->Move_d, form_->Move_l})
            candidates.push_back(m);
        std::vector<Target> out;
        const std::pair<plat::Image*, std::int32_t> exits[] = {{form_->Move_u, form_->exit_u},
                                                               {form_->Move_r, form_->exit_r},
                                                               {form_->Move_d, form_->exit_d},
                                                               {form_->Move_l, form_->exit_l}};
        for (plat::Image* c : candidates) {
            // clearplace() leaves unused icons in the form with an empty picture and clearmove()
            // hides the arrows, so all of them have to be filtered here.
            if (!c->visible() || !c->enabled() || c->width() <= 0 || c->height() <= 0) continue;
            int x = 0, y = 0;
            if (!pointOn(c, x, y)) continue;
            std::string script;
            // The same limit as in MoveClick: exit 2001 runs "demo2001", while exit 3 just changes
            // the place and leaves the script empty.
            for (auto [arrow, target] : exits)
                if (arrow == c && target >= 1000) script = "demo" + std::to_string(target);
            out.push_back({c->name(), x, y, script});
        }
        return out;
    }

    void click(int x, int y) {
        form_->mouseMove(x, y);
        form_->click(x, y);
    }

    // Plays on from a click until the game is back in action mode, or has closed.
    Outcome settle(const std::string& context) {
        plat::Application& a = plat::app();
        // The limits hold for one call, not for one script: pages of several conversations in a
        // row add up. With maxPages at 100, the 101st page is the one reported.
        int pages = 0, presses = 0, waits = 0;
        while (true) {
            // Tested before the mode, so that a closed game counts as Closed whatever its mode
            // still says.
            if (a.terminated()) return Outcome::Closed;
            const std::string& mode = form_->mode;
            if (mode == "koudou") return Outcome::Action;
            if (mode == "mes") {
                // Lets the page finish typing, since checkPage() must measure the whole text. The
                // limit of 10000 steps keeps a page that stays busy from hanging the search.
                for (int i = 0; form_->mesbusy && i < 10000; ++i) a.advance(5);
                checkPage(context);
                if (++pages > options_.maxPages) {
                    graph_.faults.push_back(context + ": the conversation " +
                                            shown(form_->mesname) + " does not end within " +
                                            std::to_string(options_.maxPages) + " pages");
                    return Outcome::Stuck;
                }
                click(300, 180);
            } else if (mode == "story") {
                if (form_->Comf1->visible() && form_->Comf1->enabled()) {
                    click(60, 338);
                    checkCaption(context);
                    if (++presses > options_.maxPresses) {
                        graph_.faults.push_back(context + ": chapter " +
                                                std::to_string(form_->storyno) +
                                                " does not end within " +
                                                std::to_string(options_.maxPresses) + " presses");
                        return Outcome::Stuck;
                    }
                } else if (++waits > 100000) {
                    // Only rounds without a usable command button count as waits, so a long
                    // chapter that keeps offering the button is limited by presses alone.
                    graph_.faults.push_back(context +
                                            ": the command button never comes back in chapter " +
                                            std::to_string(form_->storyno));
                    return Outcome::Stuck;
                }
                // The caption rises on a timer, and scrolltimerTimer() shows the command once the
                // grey copy has settled; if no time passed here, the button would not come back.
                a.advance(50);
            } else {
                graph_.faults.push_back(context + ": the game is in mode " + mode +
                                        " after a click");
                return Outcome::Stuck;
            }
            collectErrors(context);
        }
    }

    void collectErrors(const std::string& context) {
        for (const std::string& e : plat::app().takeErrors())
            graph_.faults.push_back(context + ": error: " + e);
    }

  private:
    static std::string shown(const std::string& sjis) { return plat::sjisToUtf8(sjis); }

    // Tries the centre first, then every second pixel from the top left, so an icon partly covered
    // by another is still found. An icon 40 wide at left 100 is tried at x 120, then at 100, 102
    // and so on up to 138. When it returns false, x and y mean nothing.
    bool pointOn(plat::Image* c, int& x, int& y) const {
        auto reaches = [&](int px, int py) {
            return px >= 0 && py >= 0 && px < 600 && py < 360 && form_->controlAt(px, py) == c;
        };
        x = c->left() + c->width() / 2;
        y = c->top() + c->height() / 2;
        if (reaches(x, y)) return true;
        for (int py = c->top(); py < c->top() + c->height(); py += 2)
            for (int px = c->left(); px < c->left() + c->width(); px += 2)
                if (reaches(px, py)) {
                    x = px;
                    y = py;
                    return true;
                }
        return false;
    }

    // A typed page must fit the message window: nothing there wraps, the rest is cut off.
    void checkPage(const std::string& context) {
        ++graph_.pagesRead;
        const plat::Font& font = plat::Font::get(form_->Meswin->fontHeight());
        std::vector<std::string> lines = form_->Meswin->linesUtf8();
        int used = 0;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            // Ends up as the number of the last line that holds more than spaces: blank lines
            // between text count, trailing ones do not. The lines "a", "", "b", "" give 3.
            if (lines[i].find_first_not_of(' ') != std::string::npos) used = i + 1;
            int w = font.width(lines[i]);
            if (w > options_.messageWidth)
                graph_.faults.push_back(context + ": " + shown(form_->mesname) + " line " +
                                        std::to_string(form_->mesline) + " is " +
                                        std::to_string(w) + " px wide: " + lines[i]);
        }
        if (used * font.lineHeight() > options_.messageHeight)
            graph_.faults.push_back(
                context + ": " + shown(form_->mesname) + " line " + std::to_string(form_->mesline) +
                " has " + std::to_string(used) + " display lines, more than the window holds");
    }

    // create_scrollcaption() sets the text and the left edge at once, so a caption can be measured
    // before it has risen into view. Centring gives a caption wider than the window a negative
    // left edge.
    void checkCaption(const std::string& context) {
        plat::Label* c = form_->scrollcaption;
        if (c->visible() && (c->width() > options_.windowWidth || c->left() < 0))
            graph_.faults.push_back(context + ": the caption of " + shown(form_->mesname) +
                                    " line " + std::to_string(form_->mesline) + " is " +
                                    std::to_string(c->width()) + " px wide: " + c->captionUtf8());
    }

    // Both references must outlive the player; exploreStory() declares the graph before it for
    // that reason.
    const ExploreOptions& options_;
    StoryGraph& graph_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace

// Scenes are numbered in the order they are found and expanded in that order. If the game cannot
// be started or the first chapter does not settle, the graph comes back with faults and no scenes.
StoryGraph exploreStory(const ExploreOptions& options) {
    StoryGraph graph;
    Player player(options, graph);
    if (!player.start()) return graph;
    if (player.settle("the first chapter") != Outcome::Action) {
        graph.faults.push_back("the first chapter does not lead into action mode");
        return graph;
    }

    std::map<Scene, int> index;
    std::deque<int> queue;
    // Returns the scene's index, new or known. Scenes and edges grow together here, so both share
    // one index, and only a new scene is queued, which lets the search end although places lead
    // back to each other. The third distinct scene gets 2, and meeting it again returns 2 and
    // queues nothing.
    auto add = [&](const Scene& s) {
        auto [it, fresh] = index.emplace(s, static_cast<int>(graph.scenes.size()));
        if (fresh) {
            graph.scenes.push_back(s);
            graph.edges.emplace_back();
            queue.push_back(it->second);
        }
        return it->second;
    };
    add(player.scene());

    while (!queue.empty()) {
        // Checked once per scene taken from the queue, so the total can pass the limit by what one
        // scene adds. Scenes still queued then keep empty edge lists.
        if (static_cast<int>(graph.scenes.size()) > options.maxScenes) {
            graph.faults.push_back("more than " + std::to_string(options.maxScenes) +
                                   " scenes; the search stopped");
            break;
        }
        const int from = queue.front();
        queue.pop_front();
        // A copy, because add() may move the vector's contents while this scene is still in use.
        const Scene here = graph.scenes[from];
        if (!player.running() && !player.start()) break;
        player.restore(here);
        player.collectErrors(here.describe());
        // Found once for the scene; the points stay good for each click below because restore()
        // brings back the same state first.
        const std::vector<Target> targets = player.targets();
        if (targets.empty())
            graph.faults.push_back(here.describe() + ": no icon and no exit, no way on");

        for (const Target& t : targets) {
            if (!player.running() && !player.start()) return graph;
            player.restore(here);
            const std::string context = here.describe() + ", click " + t.control;
            player.click(t.x, t.y);
            Edge edge;
            edge.control = t.control;
            edge.script = t.script;
            // Read before settle() plays on, since by then the mode, and perhaps the script name,
            // has changed.
            if (edge.script.empty() && player.form().mode == "mes")
                edge.script = plat::sjisToUtf8(player.form().mesname);
            switch (player.settle(context)) {
                case Outcome::Action:
                    edge.to = add(player.scene());
                    break;
                case Outcome::Closed:
                    edge.to = Edge::kEnd;
                    graph.endReached = true;
                    player.stop();
                    break;
                case Outcome::Stuck:
                    // A stuck game has not terminated, so it must be stopped for running() to turn
                    // false and the next click to get a new game.
                    player.stop();
                    break;
            }
            // Looked up by index only now, as add() may have moved the edge lists.
            graph.edges[from].push_back(edge);
        }
    }
    player.stop();
    return graph;
}

// Walks backwards from the end: scenes with an edge to kEnd come first, then whatever leads to
// them. With edges 0 to 1, 0 to 2 and 1 to the end, the result is 2 alone. Edges to kNowhere count
// for nothing, so a scene whose clicks all got stuck is listed, as is one the search did not
// expand.
std::vector<int> scenesWithoutEnd(const StoryGraph& graph) {
    const int n = static_cast<int>(graph.scenes.size());
    std::vector<std::vector<int>> into(n);
    std::vector<bool> reaches(n, false);
    std::deque<int> queue;
    for (int i = 0; i < n; ++i) {
        for (const Edge& e : graph.edges[i]) {
            if (e.to == Edge::kEnd && !reaches[i]) {
                reaches[i] = true;
                queue.push_back(i);
            } else if (e.to >= 0) {
                into[e.to].push_back(i);
            }
        }
    }
    while (!queue.empty()) {
        int s = queue.front();
        queue.pop_front();
        for (int p : into[s])
            if (!reaches[p]) {
                // Marked when queued, not when taken out, so each scene enters the queue once and
                // loops between places come to an end.
                reaches[p] = true;
                queue.push_back(p);
            }
    }
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (!reaches[i]) out.push_back(i);
    return out;
}

}  // namespace explore
