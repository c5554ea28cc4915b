// The stack of menu screens over the game window, and the pause while it is open.
#include "gui/menu.h"

#include "gui/main_menu_screen.h"
#include "platform/form.h"

namespace gui {

Menu::Menu(plat::Form& window, Settings& settings, MenuHooks hooks)
    : window_(window), settings_(settings), hooks_(std::move(hooks)) {}

Menu::~Menu() {
    if (window_.overlay() && isOpen()) window_.setOverlay(nullptr);
}

void Menu::open() {
    if (isOpen()) return;
    if (hooks_.pause) hooks_.pause(true);
    push(std::make_unique<MainMenuScreen>(*this));
}

void Menu::open(std::unique_ptr<Screen> screen) {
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
