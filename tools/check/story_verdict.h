// SPDX-License-Identifier: MIT
// The model check's verdict on the story graph: whether the ending (gameover) can be reached,
// and from where it cannot; dead ends, the actions after which the ending is lost, errors the
// game reported and scripts that do not exist, each with the shortest way there.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/story/story_graph.h"

namespace check {

struct StoryProblem {
    std::string what;               // UTF-8, one line
    std::vector<std::string> path;  // the shortest actions from the start, repeats folded
};

struct StoryVerdict {
    bool endingReachable = false;
    std::vector<std::string> pathToEnding;
    std::size_t actionsToEnding = 0;
    std::size_t deadEndCount = 0, doomedCount = 0;
    std::vector<StoryProblem> deadEnds;          // the first few
    std::vector<StoryProblem> pointsOfNoReturn;  // actions after which the ending is out of reach
    std::vector<StoryProblem> errors;            // errors the game reports on the way
    std::vector<StoryProblem> missingScripts;    // icons and exits whose script does not exist
};

StoryVerdict judgeStory(const story::StoryGraph& graph);

// A state in the checker's words: "exploring place 1 (background bg106), flags 1=2".
std::string describeState(const story::StoryGraph& graph, int state);

// "a ×3" for runs of equal actions.
std::vector<std::string> foldRepeats(const std::vector<std::string>& actions);

}  // namespace check
