// SPDX-License-Identifier: MIT
// Whether a snapshot's fields hold values the game can reach (game/game_fields.h says which):
// what a save must pass before it is restored.
#pragma once
#include <string>
#include <vector>

namespace game {

struct Snapshot;

// What is wrong, and with which field ("storyno", "timers", "music").
struct Problem {
    std::string field;
    std::string why;
};

// True when every field holds a value the game can reach; otherwise false with `problem` set
// to the first field at fault. Reads the scripts and looks for the pictures it names.
bool checkFields(const Snapshot& snap, Problem& problem);

// The number of lines a script's text makes in the line buffer, and those lines.
int scriptLineCount(const std::string& text);
std::vector<std::string> scriptLines(const std::string& text);

// What identifies a script's text as the line buffer holds it: 16 hexadecimal digits (FNV-1a,
// 64 bits, over the lines each ended by a line feed).
std::string scriptDigest(const std::vector<std::string>& lines);

// The chapter's last step (the one that leaves it for action), or -1 for no narrated chapter.
int lastStepOf(int chapter);

}  // namespace game
