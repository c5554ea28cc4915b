// SPDX-License-Identifier: MIT
// The game with one of its loose files missing in turn: each sound effect, the title music,
// the whole files/ folder. None is needed to finish the story, so the story is finished, and
// the one missing file is named in the errors the game reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "faults/walkthrough.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

TEST(MissingAssets, EachLooseFileInTurnTheStoryStillEnds) {
    for (const char* missing : {"files/se_sand.wav", "files/se_memory.wav", "files/se_book.wav", "files/se_walk.wav",
                                "files/se_move.wav", "files/1.mid", "files"}) {
        SCOPED_TRACE(missing);
        testsupport::ScratchDir dir;
        fs::remove_all(dir.path() / missing);
        testsupport::HeadlessGame g;
        std::vector<std::string> startErrors = g.errors();
        faults::Walkthrough walk(g);
        EXPECT_EQ(walk.toEnd(), "");
        EXPECT_TRUE(g->closed());
        const std::string all = joined(startErrors) + joined(walk.errors);
        const std::string name = fs::path(missing).filename().string();
        EXPECT_NE(all.find(name), std::string::npos) << "no error names " << name << ":\n" << all;
    }
}

TEST(MissingAssets, PicturesAndScriptsThatDoNotExist) {
    // A script naming a background and a portrait that no file and no resource holds, and an
    // exit to a transition script that does not exist.
    testsupport::ScratchDir dir;
    dir.write("text/ppl11.txt", "bg999missing background\r\nch999missing portrait\r\nend\r\n");
    testsupport::HeadlessGame g;
    g.errors();
    g.startConversation("ppl11");
    std::vector<std::string> e = g.errors();
    ASSERT_EQ(e.size(), 1u) << joined(e);
    EXPECT_NE(e[0].find("bg999"), std::string::npos) << e[0];
    EXPECT_EQ(g->mode, "mes");
    EXPECT_FALSE(g->mesbusy);
    g.click(300, 180);
    e = g.errors();
    ASSERT_EQ(e.size(), 1u) << joined(e);
    EXPECT_NE(e[0].find("ch999"), std::string::npos) << e[0];
    g.click(300, 180);
    EXPECT_EQ(g->mode, "koudou") << "the conversation ends on its last page";

    plat::app().guarded([&] {
        g->exit_u = 1999;  // "demo1999": no such script
        g->showmove();
    });
    g.click(300, 35);
    e = g.errors();
    ASSERT_EQ(e.size(), 1u) << joined(e);
    EXPECT_NE(e[0].find("demo1999"), std::string::npos) << e[0];
    EXPECT_EQ(g->mode, "koudou");
    EXPECT_FALSE(g->mesbusy);
}

}  // namespace
