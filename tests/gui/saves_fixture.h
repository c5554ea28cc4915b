// SPDX-License-Identifier: MIT
// Test support: the real game with the menu and the saves around it, as the game has them; the
// settings and the saves in the scratch folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/inspect.h"
#include "gui/shell.h"
#include "support/headless_game.h"

namespace testsupport {

struct GameWithSaves {
    GameWithSaves() : dir(), game(false) {
        shell = std::make_unique<gui::Shell>(*game, (dir.path() / "config/settings.ini").string(),
                                             savesDir());
        plat::app().guarded([&] { game->FormCreate(); });
        shell->keepTitle();
    }
    ~GameWithSaves() { shell.reset(); }
    std::string savesDir() const { return (dir.path() / "share/velmora/saves").string(); }
    gui::SaveControl& saves() { return shell->saves(); }
    std::string savePath(int slot) { return saves().slots().savePath(slot); }
    // The game's own state, without the errors given.
    std::string state() { return game::stateJson(*game, {}); }
    void key(plat::Key k) { plat::app().key(k); }
    // The label of the menu's chosen entry, empty when the menu is closed.
    std::string selectedLabel() {
        gui::Screen* s = shell->menu().top();
        return s && s->selected() >= 0 ? s->entries()[static_cast<std::size_t>(s->selected())].label
                                       : "";
    }
    void character(char c) { plat::app().character(c); }
    void click(int x, int y) {
        plat::app().mouseMove(x, y);
        plat::app().click(x, y);
    }

    ScratchDir dir;
    HeadlessGame game;
    std::unique_ptr<gui::Shell> shell;
};

// A file's bytes, empty when there is none.
inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// From the title into the first chapter and through it, as the player would, to the place.
inline void toActionMode(GameWithSaves& g) {
    g.click(300, 200);
    for (int i = 0; i < 59; ++i) g.character('q');
    ASSERT_EQ(g.game->mode, "koudou");
}

}  // namespace testsupport
