// SPDX-License-Identifier: MIT
// はい runs what was asked about; いいえ goes back.
#include "gui/confirm_screen.h"

#include <algorithm>

#include "gui/look.h"
#include "gui/menu.h"

namespace gui {

namespace {
// Wide enough for the question in the menu's face, and never narrower than 220.
int widthFor(const std::string& utf8) {
    int characters = 0;
    for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
    return std::max(220, characters * look::kFontHeight + 40);
}
}  // namespace

ConfirmScreen::ConfirmScreen(Menu& menu, const std::string& question, std::function<void()> onYes)
    : Screen(menu, "confirm", question, {{"はい"}, {"いいえ"}}, widthFor(question)),
      onYes_(std::move(onYes)) {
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
