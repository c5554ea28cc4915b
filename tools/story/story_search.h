// SPDX-License-Identifier: MIT
// The story search: every state the player can reach from the start of chapter 2, by every
// action the player has, played with the game's own code on the headless backend.
//
// A state is a snapshot of the form; each action is a real click (through Form::click, on a
// control the player can hit) or the key q, applied to the snapshot restored into one form.
// States are told apart by what can change what happens next (mode, chapter and its step,
// place, flags, background, exits, what can be clicked, the script and its cursor), never by
// timers or caption positions.
#pragma once
#include <cstddef>
#include <functional>

#include "tools/story/story_graph.h"

namespace story {

class GameHost;

struct SearchOptions {
    std::size_t maxStates = 200000;
    // Called now and then with the states explored and those waiting.
    std::function<void(std::size_t explored, std::size_t waiting)> progress;
};

StoryGraph searchStory(GameHost& host, const SearchOptions& options);

}  // namespace story
