// The main menu's entries and where each leads.
#include "gui/main_menu_screen.h"

#include <memory>

#include "gui/confirm_screen.h"
#include "gui/history_screen.h"
#include "gui/menu.h"
#include "gui/settings_screen.h"

namespace gui {

MainMenuScreen::MainMenuScreen(Menu& menu)
    : Screen(menu, "menu", "メニュー",
             {{"再開"}, {"セーブ", false}, {"ロード", false}, {"履歴"}, {"設定"}, {"終了"}}, 180) {}

void MainMenuScreen::activate(int index) {
    switch (index) {
        case kResume:
            menu_.close();
            break;
        case kHistory:
            if (menu_.history())
                menu_.push(std::make_unique<HistoryScreen>(menu_, *menu_.history()));
            break;
        case kSettings:
            menu_.push(std::make_unique<SettingsScreen>(menu_));
            break;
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
