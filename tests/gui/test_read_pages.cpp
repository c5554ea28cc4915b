// SPDX-License-Identifier: MIT
// read.dat, the pages ever read: kept across games, written whole, and a damaged or missing one
// is a warning naming it (or nothing), never a crash, and nothing it holds is trusted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/read_pages.h"
#include "menu_fixture.h"

using testsupport::GameWithMenu;
using testsupport::ScratchDir;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ReadPages, WhatIsWrongIsOneWarningNamingTheFileAndNothingOfItIsUsed) {
    const struct {
        const char* what;
        std::string bytes;
        const char* warning;  // empty: read without a warning
        std::size_t pages;
    } cases[] = {
        {"a file the game wrote", "velmora read pages 2\ntext ppl11 00ff00ff00ff00ff\n"
         "text story2 0123456789abcdef\nline story2 8\n", "", 3},
        {"a file of version 1", "velmora read pages 1\nppl11 1\nstory2 8\n", "", 2},
        {"CR LF and a blank line", "velmora read pages 1\r\nppl11 1\r\n\r\nppl11 2\r\n", "", 2},
        {"the header alone", "velmora read pages 1\n", "", 0},
        {"empty", "", "read.dat: damaged, empty", 0},
        {"another file", "# settings\nmusic_volume = 3\n", "read.dat: damaged, line 1: not a file",
         0},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "read.dat: damaged, line 1",
         0},
        {"a later version", "velmora read pages 3\ntext ppl11 00ff00ff00ff00ff\n",
         "read.dat: damaged, line 1", 0},
        {"a page of version 1 in version 2", "velmora read pages 2\nppl11 1\n",
         "read.dat: damaged, line 2", 0},
        {"a hash too short", "velmora read pages 2\ntext ppl11 00ff00ff00ff00f\n",
         "read.dat: damaged, line 2", 0},
        {"a hash not hexadecimal", "velmora read pages 2\ntext ppl11 00ff00ff00ff00fg\n",
         "read.dat: damaged, line 2", 0},
        {"a signed hash", "velmora read pages 2\ntext ppl11 -0ff00ff00ff00ff\n",
         "read.dat: damaged, line 2", 0},
        {"a line number in version 2 too large", "velmora read pages 2\nline ppl11 1000001\n",
         "read.dat: damaged, line 2", 0},
        {"no line number", "velmora read pages 1\nppl11 1\nppl11\n", "read.dat: damaged, line 3",
         0},
        {"a line number of 0", "velmora read pages 1\nppl11 0\n", "read.dat: damaged, line 2", 0},
        {"a negative one", "velmora read pages 1\nppl11 -4\n", "read.dat: damaged, line 2", 0},
        {"one too large", "velmora read pages 1\nppl11 99999999999\n", "read.dat: damaged, line 2",
         0},
        {"trailing bytes", "velmora read pages 1\nppl11 3x\n", "read.dat: damaged, line 2", 0},
        {"a name with a path", "velmora read pages 1\n../ppl11 3\n", "read.dat: damaged, line 2",
         0},
        {"cut off mid-line", "velmora read pages 1\nppl11 1\nppl1", "read.dat: damaged, line 3", 0},
    };
    for (const auto& c : cases) {
        ScratchDir dir(false);
        dir.write("read.dat", c.bytes);
        gui::ReadPages pages;
        std::vector<std::string> warnings;
        const std::string path = (dir.path() / "read.dat").string();
        gui::loadReadPages(pages, path, warnings);
        EXPECT_EQ(pages.size(), c.pages) << c.what;
        if (*c.warning == 0) {
            EXPECT_TRUE(warnings.empty()) << c.what << ": " << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_EQ(warnings[0].rfind(dir.path().string() + "/", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.what << ": " << warnings[0];
    }

    // Missing: no pages and nothing to say. A folder in its place: a warning.
    ScratchDir dir(false);
    gui::ReadPages pages;
    std::vector<std::string> warnings;
    gui::loadReadPages(pages, (dir.path() / "read.dat").string(), warnings);
    EXPECT_TRUE(warnings.empty());
    std::filesystem::create_directory(dir.path() / "folder.dat");
    gui::loadReadPages(pages, (dir.path() / "folder.dat").string(), warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("folder.dat: not a file"), std::string::npos);
}

TEST(ReadPages, AreWrittenWholeAndReadBack) {
    ScratchDir dir(false);
    gui::ReadPages pages;
    pages.add(gui::textId("story2", "page"));
    pages.add(gui::textId("ppl121", "\x82\xa0"));
    pages.addLine({"story2", 8});
    EXPECT_FALSE(pages.add(gui::textId("story2", "page"))) << "already read";
    const std::string path = (dir.path() / "deep" / "velmora" / "read.dat").string();
    std::string error;
    ASSERT_TRUE(gui::saveReadPages(pages, path, error)) << error;
    gui::ReadPages back;
    std::vector<std::string> warnings;
    gui::loadReadPages(back, path, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back, pages);
    // Nothing but the file is left in its folder (no temporary beside it).
    int files = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(dir.path() / "deep" / "velmora"))
        ++files;
    EXPECT_EQ(files, 1);

    // A folder that cannot be written: the error says so, and the old file stays as it was.
    const std::string before = readFile(path);
    std::filesystem::permissions(
        dir.path() / "deep" / "velmora",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    pages.add(gui::textId("ppl11", "page"));
    const bool written = gui::saveReadPages(pages, path, error);
    std::filesystem::permissions(dir.path() / "deep" / "velmora",
                                 std::filesystem::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_NE(error.find("cannot write in"), std::string::npos) << error;
        EXPECT_EQ(readFile(path), before);
    }
}

TEST(ReadPages, TheGameKeepsThemAcrossGamesAndGoesOnPastADamagedFile) {
    ScratchDir data(false);
    const std::string path = (data.path() / "velmora" / "read.dat").string();
    {
        GameWithMenu g;
        g.shell->keepReadPages(path);
        EXPECT_TRUE(g.shell->warnings().empty());
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        g.click(300, 200);  // the second page
    }
    EXPECT_THAT(readFile(path), testing::MatchesRegex("velmora read pages 2\n"
                                                      "text ppl11 [0-9a-f]{16}\n"
                                                      "text ppl11 [0-9a-f]{16}\n"));
    {
        // The next game knows them: with Ctrl held the read pages go by and it waits at page 3.
        GameWithMenu g;
        g.shell->keepReadPages(path);
        plat::app().setCtrl(true);
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        EXPECT_EQ(g.game->mesline, 3);
    }
    // Damaged: one warning naming it, the game plays on, and the next page read replaces it.
    std::ofstream(path, std::ios::binary) << "velmora read pages 1\nppl11 \x81\x40\n";
    GameWithMenu g;
    g.shell->keepReadPages(path);
    ASSERT_EQ(g.shell->warnings().size(), 1u);
    EXPECT_NE(g.shell->warnings()[0].find(path + ": damaged, line 2"), std::string::npos)
        << g.shell->warnings()[0];
    EXPECT_EQ(g.shell->reading().readPages().size(), 0u);
    g.game.startConversation("ppl11");
    g.game.wait(3000);
    EXPECT_EQ(g.game->mode, "mes");
    EXPECT_TRUE(g.game.errors().empty());
    EXPECT_THAT(readFile(path),
                testing::MatchesRegex("velmora read pages 2\ntext ppl11 [0-9a-f]{16}\n"));
}

TEST(ReadPages, AreKnownByTheirTextSoEditingAScriptLeavesTheOtherPagesRead) {
    // Read the first two pages of a conversation of three.
    ScratchDir data(false);
    const std::string path = (data.path() / "velmora" / "read.dat").string();
    {
        GameWithMenu g;
        g.dir.write("text/ppl11.txt", "first\r\nsecond\r\nthird\r\nlast pageend\r\n");
        g.shell->keepReadPages(path);
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        g.click(300, 200);
        g.game.wait(3000);
        ASSERT_EQ(g.game->mesline, 2);
    }
    // A page put in before the second: skipping stops there, at the one page not read, then
    // goes past the second and stops at the third.
    GameWithMenu g;
    g.dir.write("text/ppl11.txt", "first\r\nnew\r\nsecond\r\nthird\r\nlast pageend\r\n");
    g.shell->keepReadPages(path);
    plat::app().setCtrl(true);
    g.game.startConversation("ppl11");
    g.game.wait(3000);
    EXPECT_EQ(g.game->mesline, 2);
    g.click(300, 200);
    g.game.wait(3000);
    EXPECT_EQ(g.game->mesline, 4);
    plat::app().setCtrl(false);
}
