// SPDX-License-Identifier: MIT
// The stack of menu screens over the game window, and the pause while it is open.
#include "gui/menu.h"

#include <string>

#include "gui/main_menu_screen.h"
#include "platform/form.h"

namespace gui {

// Keeps the open screens on a stack and makes the top one the window's overlay, which also
// receives the input. Opening pauses the game before the first screen is pushed, and closing the
// last one lets it go on. Screens taken off are parked in a second list and freed at the next
// input, because the call that removed them may have come from their own handler.
Menu::Menu(plat::Form& window, Settings& settings, MenuHooks hooks)
    : window_(window), settings_(settings), hooks_(std::move(hooks)) {}

Menu::~Menu() {
    // The screens are freed with the menu, so the window must not keep pointing at one.
    if (window_.overlay() && isOpen()) window_.setOverlay(nullptr);
}

void Menu::open() {
    if (isOpen()) return;
    if (hooks_.pause) hooks_.pause(true);
    push(std::make_unique<MainMenuScreen>(*this));
}

void Menu::open(std::unique_ptr<Screen> screen) {
    // When a menu is already open, the screen passed in is dropped.
    if (isOpen()) return;
    if (hooks_.pause) hooks_.pause(true);
    push(std::move(screen));
}

void Menu::close() {
    if (!isOpen()) return;
    for (auto& s : stack_) retired_.push_back(std::move(s));
    stack_.clear();
    window_.setOverlay(nullptr);
    if (hooks_.pause) hooks_.pause(false);
}

void Menu::push(std::unique_ptr<Screen> screen) {
    stack_.push_back(std::move(screen));
    show();
}

void Menu::pop() {
    if (stack_.empty()) return;
    // The last screen goes through close() so that the pause is lifted too.
    if (stack_.size() == 1) {
        close();
        return;
    }
    retired_.push_back(std::move(stack_.back()));
    stack_.pop_back();
    stack_.back()->refresh();
    show();
}

void Menu::show() {
    window_.setOverlay(top());
    // The pointer's place on the new screen is not known until it moves; it starts without
    // any hover.
}

void Menu::settingsChanged() {
    if (Screen* s = top()) s->refresh();
}

void Menu::key(plat::Key key) {
    // Freed before the key is passed on, not after: the handler below may retire its own screen.
    retired_.clear();
    if (Screen* s = top()) s->key(key);
}

void Menu::mouseMove(int x, int y) {
    retired_.clear();
    if (Screen* s = top()) s->mouseMove(x, y);
}

void Menu::wheel(int steps) {
    retired_.clear();
    if (Screen* s = top()) s->wheel(steps);
}

bool Menu::reactsAt(int x, int y) const {
    const Screen* s = top();
    if (!s || x < 0) return false;
    const plat::Control* c = s->controlAt(x, y);
    if (!c) return false;
    const std::string& n = c->name();
    for (const char* part : {"entry", "less", "more"})
        if (n.rfind(part, 0) == 0) {
            // The rest of the name must be the entry's number: "less2" gives 2.
            const std::size_t i = std::stoul(n.substr(std::string(part).size()));
            return i < s->entries().size() && s->entries()[i].enabled;
        }
    return false;
}

void Menu::click(int x, int y, plat::Button button) {
    retired_.clear();
    Screen* s = top();
    if (!s) return;
    if (button == plat::Button::Right) {
        s->back();
        return;
    }
    s->mouseMove(x, y);
    s->click(x, y);
}

}  // namespace gui
