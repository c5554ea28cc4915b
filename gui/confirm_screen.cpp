// はい runs what was asked about; いいえ goes back.
#include "gui/confirm_screen.h"

#include "gui/menu.h"

namespace gui {

ConfirmScreen::ConfirmScreen(Menu& menu, const std::string& question, std::function<void()> onYes)
    : Screen(menu, "confirm", question, {{"はい"}, {"いいえ"}}, 220), onYes_(std::move(onYes)) {
    select(1);
}

void ConfirmScreen::activate(int index) {
    if (index == 0) {
        // The menu may close under this very screen: keep what to run.
        std::function<void()> yes = onYes_;
        if (yes) yes();
    } else {
        back();
    }
}

}  // namespace gui
