// SPDX-License-Identifier: MIT
// The sound effects and the title music, written as WAV and Standard MIDI files.
#pragma once

#include <string>

namespace assetgen {

// se_sand, se_memory, se_book, se_walk and se_move .wav into the folder.
void writeSoundEffects(const std::string& folder);
void writeTitleSong(const std::string& path);

}  // namespace assetgen
