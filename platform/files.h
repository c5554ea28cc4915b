// SPDX-License-Identifier: MIT
// Plain file access relative to the working directory, and the one way outside files are read:
// whole, up to a stated size.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// The largest file of each kind the game reads from outside (the player's folders, the loose
// files of a data folder). A file past its limit is refused before it is read.
namespace limits {
constexpr std::size_t kScript = 4u << 20;       // a script is tens of kilobytes
constexpr std::size_t kSong = 16u << 20;        // a Standard MIDI File
constexpr std::size_t kPicture = 32u << 20;     // a JPEG or BMP (decoding has its own budget)
constexpr std::size_t kSound = 32u << 20;       // a WAV effect
constexpr std::size_t kThumbnail = 1u << 20;    // a slot's 150 x 90 picture
constexpr std::size_t kSave = 1u << 20;         // a save is a few kilobytes
constexpr std::size_t kSettings = 64u << 10;    // settings.ini, a few dozen lines
constexpr std::size_t kReadPages = 4u << 20;    // read.dat, a line for each page ever read
constexpr std::size_t kAnyFile = 64u << 20;     // what no kind above names
}  // namespace limits

// True when a regular file exists at `path`.
bool fileExists(const std::string& path);

// True when nothing at all is at `path` (no file, no link, no folder on the way): a player's
// file not written yet. Anything else there is for readFile to judge.
bool nothingAt(const std::string& path);

// The running program's own file, with every link resolved; empty when it cannot be known.
std::string programPath();

// The whole file, at most `limit` bytes; throws plat::Error naming the file (and the limit,
// when it is past it) when it cannot be read. Only regular files are read.
std::vector<unsigned char> readFile(const std::string& path,
                                    std::size_t limit = limits::kAnyFile);
// The same read for callers that word their own message: false with `why` saying what is wrong
// in words that follow the file's name ("not a file", "too large (the limit is N bytes)", the
// system's reason), and `data` empty.
bool readFile(const std::string& path, std::size_t limit, std::vector<unsigned char>& data,
              std::string& why);

}  // namespace plat
