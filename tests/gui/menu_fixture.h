// SPDX-License-Identifier: MIT
// Test support: the real game on the headless backend with the menu and the settings around
// it, as the game and velmora-drive have them; the settings file in the scratch folder.
#pragma once
#include <memory>
#include <string>

#include "gui/shell.h"
#include "support/headless_game.h"

namespace testsupport {

struct GameWithMenu {
    explicit GameWithMenu(const std::string& settings = "") : dir(), game(false) {
        if (!settings.empty()) dir.write("config/settings.ini", settings);
        shell = std::make_unique<gui::Shell>(*game, settingsPath());
        plat::app().guarded([&] { game->FormCreate(); });
        shell->keepTitle();
    }
    ~GameWithMenu() { shell.reset(); }
    std::string settingsPath() const { return (dir.path() / "config" / "settings.ini").string(); }
    gui::Menu& menu() { return shell->menu(); }
    std::string screen() { return menu().top() ? menu().top()->name() : ""; }
    std::string selected() {
        gui::Screen* s = menu().top();
        return s && s->selected() >= 0 ? s->entries()[static_cast<std::size_t>(s->selected())].label
                                       : "";
    }
    void key(plat::Key k, bool alt = false) { plat::app().key(k, alt); }
    void character(char c) { plat::app().character(c); }
    void click(int x, int y, plat::Button b = plat::Button::Left) {
        plat::app().mouseMove(x, y);
        plat::app().click(x, y, b);
    }

    ScratchDir dir;
    HeadlessGame game;
    std::unique_ptr<gui::Shell> shell;
};

}  // namespace testsupport
