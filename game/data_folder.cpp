// SPDX-License-Identifier: MIT
// Finding the game's data folder from where the program was started and where it lies.
#include "game/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "velmora_data_paths.h"

namespace fs = std::filesystem;

namespace game {

namespace {

// What the game reads from its data folder and has no built-in copy of: the sound effects
// (wavememory) and the title music (playmidi).
constexpr const char* kDataFiles[] = {"files/1.mid",         "files/se_sand.wav",
                                      "files/se_memory.wav", "files/se_book.wav",
                                      "files/se_walk.wav",   "files/se_move.wav"};

// `path` with "." and ".." taken out, so that the folders tried read plainly.
std::string plain(const fs::path& path) { return path.lexically_normal().string(); }

bool inside(const fs::path& path, const fs::path& tree) {
    const fs::path rel = path.lexically_normal().lexically_relative(tree.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

bool holdsGameData(const std::string& folder) {
    for (const char* f : kDataFiles)
        if (!plat::fileExists((fs::path(folder) / f).string())) return false;
    return true;
}

DataFolderSearch findDataFolder(const std::string& startFolder, const std::string& programPath) {
    std::vector<std::string> candidates{plain(startFolder)};
    if (!programPath.empty()) {
        const fs::path programDir = fs::path(programPath).parent_path();
        candidates.push_back(plain(programDir / VELMORA_DATA_FROM_BIN));
        if (!std::string_view(VELMORA_BUILD_TREE).empty() && inside(programDir, VELMORA_BUILD_TREE))
            candidates.push_back(plain(VELMORA_SOURCE_DATA));
    }
    DataFolderSearch search;
    for (const std::string& c : candidates) {
        search.looked.push_back(c);
        if (holdsGameData(c)) {
            search.found = c;
            break;
        }
    }
    return search;
}

std::string enterDataFolder(const std::string& program) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    const std::string start = ec ? "." : cwd.string();
    const DataFolderSearch search = findDataFolder(start, plat::programPath());
    if (!search.found.empty()) {
        fs::current_path(search.found, ec);
        if (ec)
            std::fprintf(stderr, "%s: cannot enter the data folder %s: %s\n", program.c_str(),
                         search.found.c_str(), ec.message().c_str());
        return start;
    }
    std::string looked;
    for (const std::string& l : search.looked) looked += (looked.empty() ? "" : ", ") + l;
    std::fprintf(stderr,
                 "%s: found no data folder (one whose files/ holds 1.mid and the sound "
                 "effects); looked in %s. Going on without the sounds and the music.\n",
                 program.c_str(), looked.c_str());
    return start;
}

}  // namespace game
