// The story as a graph: every scene a player can reach by clicks, found by playing the real game
// on the headless backend, with the faults met on the way (no way on, script errors, pages that
// do not fit the message window, conversations that never end).
//
// Usage:
//   explore::StoryGraph g = explore::exploreStory();
//   for (auto& f : g.faults) std::cout << f << "\n";
//
// A scene is the state action mode is composed from: chapter, place, background override and
// flags. From each scene the search clicks, one at a time, every icon and arrow a player can
// click there, then plays on as a player would (next page on every typed page, the command button
// in narrated chapters) until the game is back in action mode or the window has closed. Each
// click starts from the scene restored into the game's fields; the first scene is reached by
// playing from the title screen.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace explore {

struct Scene {
    std::int32_t storyno = 0;
    std::int32_t placeno = 0;
    std::string bgname;  // Shift-JIS, as in the game
    std::array<std::int32_t, 51> flags{};

    auto operator<=>(const Scene&) const = default;
    // "chapter 3, place 5, bg -, flags 1=3 4=2 11=1"
    std::string describe() const;
};

// One click and where it led: the index of a scene, or kEnd when the window closed.
struct Edge {
    static constexpr int kEnd = -1;
    static constexpr int kNowhere = -2;  // the click failed or the play never settled
    std::string control;                 // "ppl1", "Move_u", ...
    std::string script;                  // the script it started, if any ("ppl31", "demo2001")
    int to = kNowhere;
};

struct StoryGraph {
    std::vector<Scene> scenes;             // scenes[0] is where the first chapter leaves the player
    std::vector<std::vector<Edge>> edges;  // edges[i]: the clicks available in scenes[i]
    std::vector<std::string> faults;
    bool endReached = false;
    int pagesRead = 0;  // typed pages seen over the whole search
};

struct ExploreOptions {
    int maxScenes = 2000;  // a search that finds more reports a fault and stops
    int maxPages = 100;    // pages in one conversation before it counts as endless
    int maxPresses = 400;  // command presses in one chapter before it counts as endless
    int messageWidth = 394, messageHeight = 60;
    int windowWidth = 600;
};

// Plays the built-in story (or loose files in the current directory's text/ and files/) and
// returns what it found. Uses the application object: nothing else may run a game meanwhile.
StoryGraph exploreStory(const ExploreOptions& options = {});

// Indices of scenes from which no sequence of clicks reaches the end of the game.
std::vector<int> scenesWithoutEnd(const StoryGraph& graph);

}  // namespace explore
