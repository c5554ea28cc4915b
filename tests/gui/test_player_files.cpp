// SPDX-License-Identifier: MIT
// The player's files under what a desktop does to them: a save that fails leaves the slot as it
// was, a killed game's temporary files go at the next start, a file-size limit is an error and
// not the end of the game, links and unreadable folders are refusals naming the file, nothing is
// written that would not read back, two games keep each other's read pages, w goes on from the
// newest save that loads, and the files an earlier version wrote still load.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Unit1.h"
#include "gui/atomic_file.h"
#include "gui/read_pages.h"
#include "gui/save_file.h"
#include "saves_fixture.h"
#include "script/script_text.h"

using testsupport::GameWithSaves;
namespace fs = std::filesystem;

namespace {

using testsupport::readAll;
using testsupport::toActionMode;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// A process number that no process has now: a child's, after it ended.
pid_t deadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

}  // namespace

TEST(PlayerFiles, ASaveThatFailsLeavesTheSlotAsItWasThumbnailIncluded) {
    GameWithSaves g;
    toActionMode(g);
    g.saves().requestSave(1);
    const std::string thumbnail = g.saves().slots().thumbnailPath(1);
    const std::string oldPicture = readAll(thumbnail);
    ASSERT_FALSE(oldPicture.empty());
    // The save cannot take its place (a folder stands there): the thumbnail stays the old one.
    fs::remove(g.savePath(1));
    fs::create_directory(g.savePath(1));
    g.game->flags[7] = 5;
    g.click(10, 10);  // the picture differs from the one saved
    g.saves().requestSave(1);
    const auto errors = g.game.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nothing saved in slot 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(g.savePath(1)), std::string::npos) << errors[0];
    EXPECT_EQ(readAll(thumbnail), oldPicture);
    EXPECT_EQ(namesIn(g.savesDir()), (std::vector<std::string>{"slot01.png", "slot01.sav"}))
        << "no temporary file is left";
}

TEST(PlayerFiles, ASaveThatWouldNotReadBackIsNotWritten) {
    GameWithSaves g;
    toActionMode(g);
    g.saves().requestSave(1);
    const std::string before = readAll(g.savePath(1));
    // A caption so long that the save would pass the size a save may have.
    g.game->Meswin->setCaption(std::string(gui::kMaxSaveSize, 'a'));
    g.saves().requestSave(1);
    const auto errors = g.game.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read back (too large"), std::string::npos)
        << errors[0];
    EXPECT_EQ(readAll(g.savePath(1)), before);
}

TEST(PlayerFiles, TemporaryFilesOfAKilledGameGoAtTheNextStart) {
    testsupport::ScratchDir dir(false);
    const fs::path saves = dir.path() / "saves";
    const std::string dead = std::to_string(deadPid());
    const std::string alive = std::to_string(::getppid());  // a process that runs
    dir.write("saves/.slot01.sav." + dead + ".Ab12Cd", "half a save");
    dir.write("saves/.slot01.png." + dead + ".Zz99Zz", "half a picture");
    dir.write("saves/.slot02.sav." + alive + ".Qq11Qq", "another game's save on its way");
    dir.write("saves/slot01.sav", "kept");
    dir.write("saves/notes.txt.1.abcdef", "not ours");
    gui::SaveSlots slots(saves.string());
    EXPECT_EQ(namesIn(saves), (std::vector<std::string>{".slot02.sav." + alive + ".Qq11Qq",
                                                         "notes.txt.1.abcdef", "slot01.sav"}));
}

TEST(PlayerFiles, AFileSizeLimitIsAnErrorLikeAFullDisk) {
    testsupport::ScratchDir dir(false);
    const std::string path = (dir.path() / "big.dat").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string error;
        const bool written = gui::writeFileAtomically(path, std::string(5000, 'x'), error);
        ::_exit(!written && error.find(path) != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail naming the file";
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
}

TEST(PlayerFiles, ALinkLoopForTheSavesFolderIsARefusalNamingTheFile) {
    GameWithSaves g;
    toActionMode(g);
    fs::create_directories(fs::path(g.savesDir()).parent_path());
    fs::create_symlink(g.savesDir(), g.savesDir());  // a link to itself
    EXPECT_FALSE(g.saves().slots().exists(1));
    EXPECT_EQ(g.saves().slots().thumbnail(1), nullptr);
    EXPECT_TRUE(g.saves().slots().newestFirst().empty());
    g.saves().requestLoad(1);
    g.saves().requestSave(1);
    const auto errors = g.game.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(g.savePath(1) + ": cannot be read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Nothing saved"), std::string::npos) << errors[1];
    EXPECT_EQ(g.game->mode, "koudou");
}

TEST(PlayerFiles, TwoGamesKeepEachOthersReadPages) {
    testsupport::ScratchDir dir(false);
    const std::string path = (dir.path() / "velmora" / "read.dat").string();
    gui::ReadPages first, second;
    std::vector<std::string> warnings;
    gui::loadReadPages(first, path, warnings);
    gui::loadReadPages(second, path, warnings);
    first.add(gui::textId("ppl11", "a page"));
    second.add(gui::textId("story2", "a page"));
    std::string error;
    ASSERT_TRUE(gui::saveReadPages(first, path, error)) << error;
    ASSERT_TRUE(gui::saveReadPages(second, path, error)) << error;
    gui::ReadPages back;
    gui::loadReadPages(back, path, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back.texts(), (std::set<gui::TextId>{gui::textId("ppl11", "a page"),
                                                   gui::textId("story2", "a page")}));
}

TEST(PlayerFiles, WOnTheTitleGoesOnFromTheNewestSaveThatLoads) {
    GameWithSaves g;
    toActionMode(g);
    g.game->flags[9] = 1;
    g.saves().requestSave(4);
    const std::string good = g.state();
    g.game->flags[9] = 2;
    g.saves().requestSave(2);
    fs::last_write_time(g.savePath(4), fs::last_write_time(g.savePath(2)) - std::chrono::hours(1));
    // The newest is damaged since.
    std::string damaged = readAll(g.savePath(2));
    damaged.replace(damaged.find("int placeno "), 13, "int placeno 99");
    std::ofstream(g.savePath(2), std::ios::binary | std::ios::trunc) << damaged;
    fs::last_write_time(g.savePath(2), fs::last_write_time(g.savePath(4)) + std::chrono::hours(1));

    GameWithSaves fresh;
    fs::create_directories(fresh.savesDir());
    fs::copy(g.savesDir(), fresh.savesDir(), fs::copy_options::recursive);
    fresh.character('w');
    EXPECT_TRUE(fresh.game.errors().empty());
    EXPECT_EQ(fresh.state(), good);
    EXPECT_NE(fresh.saves().lastMessage().find("loaded from slot 4"), std::string::npos)
        << fresh.saves().lastMessage();
}

TEST(PlayerFiles, ASaveAndReadPagesOfVersionOneStillLoad) {
    GameWithSaves g;
    fs::create_directories(g.savesDir());
    fs::copy_file(VELMORA_SOURCE_DIR "/tests/fixtures/v1/action.sav", g.savePath(3));
    g.saves().requestLoad(3);
    EXPECT_TRUE(g.game.errors().empty());
    EXPECT_EQ(g.game->mode, "koudou");
    EXPECT_EQ(g.game->placeno, 1);
    EXPECT_EQ(g.game->storyno, 2);
    EXPECT_EQ(g.game->flags[1], 1);

    gui::ReadPages pages;
    std::vector<std::string> warnings;
    gui::loadReadPages(pages, VELMORA_SOURCE_DIR "/tests/fixtures/v1/read.dat", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(pages.size(), 7u);
    EXPECT_TRUE(pages.contains(gui::textId("story2", "not read"), {"story2", 7}));
    EXPECT_FALSE(pages.contains(gui::textId("story2", "not read"), {"story2", 8}));
}

TEST(PlayerFiles, ASaveWhoseScriptChangedGoesOnFromTheConversationsFirstPage) {
    GameWithSaves g;
    toActionMode(g);
    plat::Image* person = g.game->ppl[1];
    g.click(person->left() + person->width() / 2, person->top() + person->height() / 2);
    g.game.wait(3000);
    ASSERT_EQ(g.game->mode, "mes");
    const std::string script = g.game->mesname;
    const std::string firstPage = g.game->Meswin->caption();
    const int firstLine = g.game->mesline;
    g.key(plat::Key::Enter);
    g.game.wait(3000);
    ASSERT_NE(g.game->mesline, firstLine) << "on a later page";
    g.saves().requestSave(1);
    ASSERT_TRUE(g.game.errors().empty());

    // The same save loads where it was while the script is unchanged...
    g.saves().requestLoad(1);
    EXPECT_TRUE(g.game.errors().empty());
    const int laterLine = g.game->mesline;
    EXPECT_NE(laterLine, firstLine);
    // ... and at the conversation's first page, with a warning, once it has changed.
    g.dir.write("text/" + script + ".txt", script::scriptBytes(script) + "\r\n");
    g.saves().requestLoad(1);
    const auto errors = g.game.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(g.savePath(1) + ": the script " + script + " has changed since this save"),
              std::string::npos)
        << errors[0];
    g.game.wait(3000);
    EXPECT_EQ(g.game->mode, "mes");
    EXPECT_EQ(g.game->mesline, firstLine);
    EXPECT_EQ(g.game->Meswin->caption(), firstPage);
    EXPECT_TRUE(g.game.errors().empty());
}
