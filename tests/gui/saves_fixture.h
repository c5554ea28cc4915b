// Test support: the real game with the menu and the saves around it, as the game has them; the
// settings and the saves in the scratch folder.
#pragma once
#include <memory>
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

}  // namespace testsupport
