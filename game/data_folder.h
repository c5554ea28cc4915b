// SPDX-License-Identifier: MIT
// The game's data folder: the folder whose files/ holds the title music and the sound effects
// (which are never built in), and where loose files/ and text/ override the built-in pictures
// and scripts. The game and its drive tool run in it.
#pragma once
#include <string>
#include <vector>

namespace game {

struct DataFolderSearch {
    std::string found;                // empty when no folder holds the data
    std::vector<std::string> looked;  // every folder tried, in order
};

// True when `folder` holds files/1.mid and the five sound effects.
bool holdsGameData(const std::string& folder);

// Tries, in order: `startFolder` (the folder the program was started in); the data folder
// installed with the program (PREFIX/share/velmora for PREFIX/bin/PROGRAM, found from
// `programPath`); and, for a program that runs from its build tree, data/ of the source tree
// it was built from.
DataFolderSearch findDataFolder(const std::string& startFolder, const std::string& programPath);

// Finds the data folder and makes it the working folder. When none holds the data, says on
// standard error, once, where it looked, and stays where it is (the game then runs without its
// sounds and music). `program` names the program in that message. Returns the folder the
// program was started in, against which paths the user gave are meant.
std::string enterDataFolder(const std::string& program);

}  // namespace game
