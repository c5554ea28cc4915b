// SPDX-License-Identifier: MIT
// Finding the data folder: what makes a folder one, and the order of the folders tried from
// the start folder and the program's place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/data_folder.h"

namespace fs = std::filesystem;

namespace {

const char* kFiles[] = {"1.mid",       "se_sand.wav", "se_memory.wav",
                        "se_book.wav", "se_walk.wav", "se_move.wav"};

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("velmora_data_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() { fs::remove_all(root); }
    // A folder whose files/ holds the given files.
    std::string folder(const std::string& name, std::initializer_list<const char*> files) {
        fs::create_directories(root / name / "files");
        for (const char* f : files) std::ofstream(root / name / "files" / f) << "x";
        return (root / name).string();
    }
};

}  // namespace

TEST(DataFolder, HoldsTheDataOnlyWithTheMusicAndEverySoundEffect) {
    Scratch s;
    const std::string full = s.folder("full", {});
    for (const char* f : kFiles) std::ofstream(fs::path(full) / "files" / f) << "x";
    EXPECT_TRUE(game::holdsGameData(full));
    for (const char* missing : kFiles) {
        const std::string partial = s.folder(std::string("without_") + missing, {});
        for (const char* f : kFiles)
            if (f != missing) std::ofstream(fs::path(partial) / "files" / f) << "x";
        EXPECT_FALSE(game::holdsGameData(partial)) << "without " << missing;
    }
    EXPECT_FALSE(game::holdsGameData((s.root / "none").string()));
}

TEST(DataFolder, TriesTheStartFolderThenTheInstalledOne) {
    Scratch s;
    const std::string start = s.folder("start", {"1.mid"});
    // Installed: PREFIX/bin/velmora beside PREFIX/share/velmora.
    const fs::path prefix = s.root / "prefix";
    const std::string program = (prefix / "bin/velmora").string();
    game::DataFolderSearch r = game::findDataFolder(start, program);
    EXPECT_EQ(r.found, "");
    EXPECT_EQ(r.looked, (std::vector<std::string>{start, (prefix / "share/velmora").string()}));

    const std::string installed = s.folder("prefix/share/velmora", {});
    for (const char* f : kFiles) std::ofstream(fs::path(installed) / "files" / f) << "x";
    r = game::findDataFolder(start, program);
    EXPECT_EQ(r.found, installed);

    // The start folder comes first when it holds the data.
    for (const char* f : kFiles) std::ofstream(fs::path(start) / "files" / f) << "x";
    r = game::findDataFolder(start, program);
    EXPECT_EQ(r.found, start);
    EXPECT_EQ(r.looked, std::vector<std::string>{start});
}
