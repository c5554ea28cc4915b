// The model check: every state the player can reach from the start of chapter 2, by every
// action the player has, with the game's own code; whether the ending (gameover) can be
// reached, and from where it cannot.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace check {

class GameHost;

struct SearchOptions {
    std::size_t maxStates = 200000;
    // Called now and then with the states explored and those waiting.
    std::function<void(std::size_t explored, std::size_t waiting)> progress;
};

struct StoryProblem {
    std::string what;  // UTF-8, one line
    std::vector<std::string>
        path;  // the shortest actions from the start, repeats folded ("next page ×3")
};

struct SearchResult {
    std::size_t states = 0;   // distinct states explored (the ending not counted)
    std::size_t actions = 0;  // actions tried
    bool capped = false;      // stopped at maxStates; what follows is then incomplete
    bool endingReachable = false;
    std::vector<std::string> pathToEnding;
    std::size_t actionsToEnding = 0;
    std::size_t deadEndCount = 0, doomedCount = 0;
    std::vector<StoryProblem> deadEnds;          // the first few
    std::vector<StoryProblem> pointsOfNoReturn;  // actions after which the ending is out of reach
    std::vector<StoryProblem> errors;            // errors the game reports on the way
    std::vector<StoryProblem> missingScripts;    // icons and exits whose script does not exist
};

SearchResult searchStory(GameHost& host, const SearchOptions& options);

// "a ×3" for runs of equal actions.
std::vector<std::string> foldRepeats(const std::vector<std::string>& actions);

}  // namespace check
