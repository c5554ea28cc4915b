// SPDX-License-Identifier: MIT
// velmora-drive's table of commands: each name once, and every command in its --help and in
// the README's list of them (which is written by hand, so held to the table here).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/programs.h"
#include "cli/programs/drive_commands.h"

namespace {

std::string term(const cli::DriveCommand& c) {
    std::string t(c.name);
    if (!c.arguments.empty()) t += " " + std::string(c.arguments);
    return t;
}

TEST(DriveCommands, EachNameOnceAndFoundByIt) {
    std::set<std::string_view> names;
    for (const cli::DriveCommand& c : cli::kDriveCommands) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_EQ(cli::findDriveCommand(c.name), &c);
    }
    EXPECT_EQ(cli::findDriveCommand("bogus"), nullptr);
}

TEST(DriveCommands, HelpAndReadmeListEveryOne) {
    const std::string help = cli::helpText(cli::velmoraDrive());
    std::ifstream in(VELMORA_SOURCE_DIR "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    ASSERT_FALSE(readme.str().empty());
    for (const cli::DriveCommand& c : cli::kDriveCommands) {
        EXPECT_NE(help.find(term(c)), std::string::npos) << term(c) << " not in --help";
        EXPECT_NE(readme.str().find("`" + term(c) + "`"), std::string::npos)
            << "`" << term(c) << "` not in README.md";
    }
}

}  // namespace
