// SPDX-License-Identifier: MIT
// The main menu's entries and where each leads.
#include "gui/main_menu_screen.h"

#include <memory>

#include "gui/confirm_screen.h"
#include "gui/history_screen.h"
#include "gui/menu.h"
#include "gui/save_control.h"
#include "gui/settings_screen.h"
#include "gui/slot_screen.h"

namespace gui {

namespace {
// Fills the main menu and turns a chosen entry into an action. Which entries are enabled is worked
// out from the menu's hooks as the screen is built. Choosing one either closes the menu, calling a
// hook where the entry has one, or pushes a further screen over this one; the title and quitting
// go through a question first.
bool underWay(const Menu& menu) {
    return menu.hooks().gameUnderWay && menu.hooks().gameUnderWay();
}
}  // namespace

// The order must match Entry, because activate compares the index with those values. Without the
// gameUnderWay or saves hook, the entries that depend on it are disabled.
MainMenuScreen::MainMenuScreen(Menu& menu)
    : Screen(menu, "menu", "メニュー",
             {{"再開"},
              {"オート", underWay(menu)},
              {"セーブ", menu.hooks().saves && menu.hooks().saves->canSave()},
              {"ロード", menu.hooks().saves != nullptr},
              {"履歴"},
              {"設定"},
              {"タイトルへ", underWay(menu)},
              {"終了"}},
             180) {}

void MainMenuScreen::activate(int index) {
    switch (index) {
        case kResume:
            menu_.close();
            break;
        case kAuto: {
            // close() takes this screen off the stack, so what follows uses the menu itself.
            // Closing first also lifts the pause before auto-advance starts.
            Menu& menu = menu_;
            menu.close();
            if (menu.hooks().startAuto) menu.hooks().startAuto();
            break;
        }
        case kSave:
        case kLoad:
            if (SaveControl* saves = menu_.hooks().saves)
                menu_.push(std::make_unique<SlotScreen>(
                    menu_, *saves,
                    index == kSave ? SlotScreen::Kind::Save : SlotScreen::Kind::Load));
            break;
        case kHistory:
            if (menu_.history())
                menu_.push(std::make_unique<HistoryScreen>(menu_, *menu_.history()));
            break;
        case kSettings:
            menu_.push(std::make_unique<SettingsScreen>(menu_));
            break;
        case kTitle: {
            Menu& menu = menu_;
            menu_.push(std::make_unique<ConfirmScreen>(
                menu_, "タイトルに戻りますか？", [&menu] {
                    // Called from the question's screen; this one call takes off both screens,
                    // hence the captured menu.
                    menu.close();
                    if (menu.hooks().toTitle) menu.hooks().toTitle();
                }));
            break;
        }
        case kQuit: {
            Menu& menu = menu_;
            menu_.push(std::make_unique<ConfirmScreen>(menu_, "ゲームを終了しますか？", [&menu] {
                menu.close();
                if (menu.hooks().quit) menu.hooks().quit();
            }));
            break;
        }
        default:
            break;
    }
}

}  // namespace gui
