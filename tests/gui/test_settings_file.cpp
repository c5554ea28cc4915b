// SPDX-License-Identifier: MIT
// settings.ini: what a damaged or strange file gives (warnings naming the file and the line, the
// defaults for what cannot be read), the values as written, and a write that replaces the file
// whole or leaves it alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "gui/settings.h"
#include "gui/settings_file.h"
#include "support/headless_game.h"

using testsupport::ScratchDir;

namespace {

// Values are kept as text under their keys, so that one comparison of maps covers all the settings
// and a failure prints both sides.
struct Loaded {
    std::map<std::string, std::string> values;
    std::vector<std::string> warnings;
};

// Writes the bytes as settings.ini, reads them into fresh settings and gives back what those then
// hold, with the warnings in the order they came.
Loaded load(const ScratchDir& dir, const std::string& bytes) {
    dir.write("settings.ini", bytes);
    gui::Settings s;
    Loaded out;
    gui::loadSettings(s, (dir.path() / "settings.ini").string(), out.warnings);
    // Goes through the table of settings and not the keys in the file, so a setting that the file
    // leaves out or spoils shows up with its default.
    for (const gui::SettingRule& rule : gui::Settings::table())
        out.values[rule.key] = s.text(rule.key);
    return out;
}

// In the form text() gives, words and not numbers. It needs an entry for every setting in the
// table: a setting added there makes the comparisons below fail until its default stands here too.
const std::map<std::string, std::string> kDefaults = {
    {"music_volume", "100"}, {"effects_volume", "100"},    {"text_speed", "3"}, {"scale", "auto"},
    {"fullscreen", "off"},   {"picture_scaling", "sharp"}, {"skip_read", "off"},
    {"auto_speed", "3"},     {"auto_stop_in_place", "on"}};

// Only what differs from the defaults is named. A misspelt key would be added as a new entry, and
// the comparison would then fail.
std::map<std::string, std::string> defaultsWith(std::map<std::string, std::string> changes) {
    auto v = kDefaults;
    for (auto& [k, x] : changes) v[k] = x;
    return v;
}

}  // namespace

// Two outcomes have to be told apart: a number out of range is moved to the nearest limit, while a
// value of the wrong kind is dropped and the default stays.
TEST(SettingsFile, WhatIsWrongIsAWarningNamingTheFileAndTheRestKeepsItsDefaults) {
    const struct {
        const char* what;
        // The binary case gives its length, 16, since its zero bytes would otherwise end the
        // string early. It holds two newlines and so counts as three lines, with a warning for
        // each.
        std::string bytes;
        // A # starts a comment only after a blank or a tab: "30 # loud" is 30, but "2#3" is one
        // value and is refused. Keys must match in case, so "Fullscreen" is unknown, while the
        // value "AUTO" passes without a warning. A volume of 250 becomes 100, which is also the
        // default, so that case does not list it. The text speed of twenty nines is too large for
        // 64 bits and still becomes 5.
        std::map<std::string, std::string> values;
        std::vector<std::string> warningsContain;  // one text per warning, in order
    } cases[] = {
        {"a file the game wrote",
         "# comment\nmusic_volume = 40\neffects_volume=70\ntext_speed = 5\nscale = 3\n"
         "fullscreen = on\npicture_scaling = smooth\n",
         {{"music_volume", "40"},
          {"effects_volume", "70"},
          {"text_speed", "5"},
          {"scale", "3"},
          {"fullscreen", "on"},
          {"picture_scaling", "smooth"},
          {"skip_read", "off"},
          {"auto_speed", "3"},
          {"auto_stop_in_place", "on"}},
         {}},
        {"an empty file", "", kDefaults, {}},
        {"words in any case, blanks and CR LF",
         "  Fullscreen = YES \r\nscale=AUTO\r\n",
         kDefaults,
         {"settings.ini:1: unknown setting \"Fullscreen\""}},
        {"binary garbage",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         kDefaults,
         {"settings.ini:1: damaged, not text; skipped", "settings.ini:2: damaged",
          "settings.ini:3: damaged"}},
        {"bytes that are not UTF-8",
         "music_volume = 4\xff\n",
         kDefaults,
         {"settings.ini:1: damaged"}},
        {"one bad byte, in a comment, among good lines",
         "# caf\xff\nmusic_volume = 30\nscale = 2\n",
         defaultsWith({{"music_volume", "30"}, {"scale", "2"}}),
         {"settings.ini:1: damaged, not text; skipped"}},
        {"comments after the values",
         "music_volume = 30 # loud\nfullscreen = on\t# at home\nscale = 2#3\n",
         defaultsWith({{"music_volume", "30"}, {"fullscreen", "on"}}),
         {"settings.ini:3: scale cannot be \"2#3\""}},
        {"an unknown key among good ones",
         "music_volume = 20\nvolume = 3\ntext_speed = 1\n",
         defaultsWith({{"music_volume", "20"}, {"text_speed", "1"}}),
         {"settings.ini:2: unknown setting \"volume\"; skipped"}},
        {"numbers out of range are clamped",
         "music_volume = 250\neffects_volume = -5\ntext_speed = 99999999999999999999\nscale = 9\n",
         defaultsWith({{"effects_volume", "0"}, {"text_speed", "5"}, {"scale", "4"}}),
         {"settings.ini:1: music_volume 250 is out of range 0 to 100; 100 is used",
          "settings.ini:2: effects_volume -5 is out of range 0 to 100; 0 is used",
          "settings.ini:3: text_speed 99999999999999999999 is out of range 1 to 5; 5 is used",
          "settings.ini:4: scale 9 is out of range 1 to 4; 4 is used"}},
        {"values that are no value of their setting are refused",
         "fullscreen = maybe\npicture_scaling = 2\nmusic_volume = loud\nscale = 2.5\n",
         kDefaults,
         {"settings.ini:1: fullscreen cannot be \"maybe\": it takes off or on; the default off "
          "is kept",
          "settings.ini:2: picture_scaling cannot be \"2\": it takes sharp or smooth",
          "settings.ini:3: music_volume cannot be \"loud\": it takes a number from 0 to 100",
          "settings.ini:4: scale cannot be \"2.5\": it takes auto or a number from 1 to 4"}},
        {"lines that are not KEY = VALUE",
         "[velmora]\nmusic_volume 30\n=5\n",
         kDefaults,
         {"settings.ini:1: not KEY = VALUE: \"[velmora]\"; skipped",
          "settings.ini:2: not KEY = VALUE", "settings.ini:3: unknown setting \"\""}},
        {"a key set twice",
         "scale = 2\nscale = 3\n",
         defaultsWith({{"scale", "3"}}),
         {"settings.ini:2: scale is set again; this value counts"}},
    };
    for (const auto& c : cases) {
        ScratchDir dir(false);
        const Loaded got = load(dir, c.bytes);
        EXPECT_EQ(got.values, c.values) << c.what;
        // The loop below uses one index for both lists, so it must not start when their lengths
        // differ.
        ASSERT_EQ(got.warnings.size(), c.warningsContain.size()) << c.what;
        for (std::size_t i = 0; i < got.warnings.size(); ++i) {
            EXPECT_NE(got.warnings[i].find(c.warningsContain[i]), std::string::npos)
                << c.what << ": " << got.warnings[i];
            // The texts in the table hold only the file's name and the line. This asks for the
            // whole path, at the very start of the warning.
            EXPECT_EQ(got.warnings[i].rfind((dir.path() / "settings.ini").string(), 0), 0u)
                << "the warning names the file: " << got.warnings[i];
        }
    }
}

// The same settings and the same list serve all three loads. Warnings are added to the list and
// not cleared by a load, hence the counts 0, 1 and 2.
TEST(SettingsFile, AFileThatIsNoneOrCannotBeReadGivesTheDefaults) {
    ScratchDir dir(false);
    gui::Settings s;
    std::vector<std::string> warnings;
    gui::loadSettings(s, (dir.path() / "none.ini").string(), warnings);
    EXPECT_TRUE(warnings.empty()) << "a first start has no file";
    std::filesystem::create_directory(dir.path() / "folder.ini");
    gui::loadSettings(s, (dir.path() / "folder.ini").string(), warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("folder.ini: not a file"), std::string::npos);
    // Without a limit on size this would be one long comment and give no warning at all, so the
    // warning can only be about the size.
    dir.write("huge.ini", std::string(100000, '#'));
    gui::loadSettings(s, (dir.path() / "huge.ini").string(), warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("too large"), std::string::npos);
    // After three loads that gave nothing, the value is still the one the settings started with.
    EXPECT_EQ(s.get("music_volume"), 100);
}

TEST(SettingsFile, WhatIsWrittenReadsBackAndReplacesTheFileWhole) {
    ScratchDir dir(false);
    // Neither "deep" nor "velmora" exists yet, so saving has to make both folders first.
    const std::string path = (dir.path() / "deep" / "velmora" / "settings.ini").string();
    gui::Settings s;
    // Values other than the defaults, 35 for 100 and 2 for auto, since one that was never written
    // would otherwise read back as equal.
    s.set("music_volume", 35);
    s.set("scale", 2);
    s.set("fullscreen", 1);
    s.set("picture_scaling", 1);
    std::string error;
    ASSERT_TRUE(gui::saveSettings(s, path, error)) << error;
    gui::Settings back;
    std::vector<std::string> warnings;
    gui::loadSettings(back, path, warnings);
    EXPECT_TRUE(warnings.empty());
    // Covers the settings not set above as well: they have to come back as their defaults.
    for (const gui::SettingRule& rule : gui::Settings::table())
        EXPECT_EQ(back.text(rule.key), s.text(rule.key)) << rule.key;
    // Only the file itself is left: no temporary file beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "settings.ini");
    }
    // The loop alone would pass on an empty folder; the count shows that the file is there.
    EXPECT_EQ(files, 1);

    // A folder the game may not write to: the write fails, says why, and the file is unchanged.
    if (::geteuid() != 0) {
        ::chmod(std::filesystem::path(path).parent_path().c_str(), 0555);
        // Mode 0555 takes away the right to create or rename anything in the folder, so a new file
        // cannot take the old one's place even though settings.ini itself may be written. Root is
        // not held back by such modes, which is why the block is left out for it.
        s.set("music_volume", 90);
        EXPECT_FALSE(gui::saveSettings(s, path, error));
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        ::chmod(std::filesystem::path(path).parent_path().c_str(), 0755);
        gui::loadSettings(back, path, warnings);
        // The old 35 and not the 90 just refused: the failed write has left the file readable and
        // whole.
        EXPECT_EQ(back.get("music_volume"), 35);
    }
    // The player's lines stay as written: comments, a line that could not be read, and a value
    // that could not be read (the game holds the default meanwhile), while a changed setting
    // takes its line's place with its comment.
    dir.write("mine/settings.ini",
              "# mine\nmusic_volume = loud # too loud\nvolume = 3\nscale = 2 # small\n");
    const std::string mine = (dir.path() / "mine" / "settings.ini").string();
    gui::Settings player;
    // Loads add to the list, so it is emptied for the count below to be about this file alone.
    warnings.clear();
    gui::loadSettings(player, mine, warnings);
    // One for "loud" and one for the unknown key "volume". Both lines must still be in the file
    // after the save.
    EXPECT_EQ(warnings.size(), 2u);
    player.set("scale", 3);
    ASSERT_TRUE(gui::saveSettings(player, mine, error)) << error;
    std::ifstream in(mine);
    std::stringstream written;
    written << in.rdbuf();
    // Only the start of the file is compared. The volume stays "loud" although the game holds 100,
    // scale changes from 2 to 3 in its own line, and the settings the file lacked follow the
    // player's lines, effects_volume first.
    EXPECT_EQ(written.str().rfind("# mine\nmusic_volume = loud # too loud\nvolume = 3\nscale = 3 # small\n"
                                  "effects_volume = 100\n",
                                  0),
              0u)
        << written.str();
    // A file that cannot be read is not written over.
    std::filesystem::create_directories(dir.path() / "odd" / "settings.ini");
    // Here settings.ini is itself a folder, so there are no lines to be read and kept, and the
    // save gives up before replacing anything.
    EXPECT_FALSE(gui::saveSettings(player, (dir.path() / "odd" / "settings.ini").string(), error));
    EXPECT_NE(error.find("not written over"), std::string::npos) << error;

    // Where a folder cannot be made (a file stands in its way), the same.
    dir.write("blocked", "x");
    EXPECT_FALSE(gui::saveSettings(s, (dir.path() / "blocked" / "settings.ini").string(), error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST(SettingsFile, ThePlaceFollowsXdgConfigHomeThenHome) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copies, because setenv and unsetenv may make the pointers from getenv invalid. After this
    // the pointers tell only whether a variable was set at all.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    // XDG_CONFIG_HOME counts only when it is an absolute path; empty or relative, it gives way to
    // .config under HOME. With neither variable set the path is empty.
    const struct {
        const char *xdg, *home, *path;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/velmora/settings.ini"},
        {"", "/home/p", "/home/p/.config/velmora/settings.ini"},
        {"relative/cfg", "/home/p", "/home/p/.config/velmora/settings.ini"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // A null pointer stands for a variable that is not set, which is a different case from one
        // set to an empty text.
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        // EXPECT and not ASSERT: leaving the test here would skip the lines that put the
        // environment back, and later tests in the same process would run with the made-up
        // folders.
        EXPECT_EQ(gui::settingsPath(), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
    // The saved text is empty both for an unset variable and for an empty one, so the pointer
    // decides which of the two is restored.
    if (xdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}
