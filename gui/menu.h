// SPDX-License-Identifier: MIT
// The menu over the game: a stack of screens (the main menu, the settings, a question, and
// later screens pushed over them), the top one laid over the game window. While any screen is
// open the game is paused, through the one call it offers for that.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "gui/screen.h"
#include "platform/input.h"

namespace plat {
class Form;
}

namespace gui {

class PageLog;
class Settings;
class SaveControl;

// What the menu asks of the game and the window around it.
struct MenuHooks {
    std::function<void(bool on)> pause;    // the game stands still, or goes on
    std::function<void()> quit;            // closes the window, as its close button does
    std::function<void()> previewEffects;  // an effect at the volume just chosen
    std::function<int()> autoScale;        // the scale "auto" stands for on this desktop
    SaveControl* saves = nullptr;          // the save slots, when there are any
    std::function<void()> startAuto;       // auto-advance on
    std::function<bool()> gameUnderWay;    // a game is played (not the title)
    std::function<void()> toTitle;         // the game under way given up for the title
};

class Menu {
  public:
    Menu(plat::Form& window, Settings& settings, MenuHooks hooks);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    bool isOpen() const { return !stack_.empty(); }
    // The main menu over the game, which stands still from now on.
    void open();
    // `screen` alone over the game (the history, opened by the wheel); closing it is closing
    // the menu.
    void open(std::unique_ptr<Screen> screen);
    // Every screen gone; the game goes on where it stood.
    void close();
    // A screen over the one shown.
    void push(std::unique_ptr<Screen> screen);
    // Back to the screen before; the game when there is none.
    void pop();
    Screen* top() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    const std::vector<std::unique_ptr<Screen>>& screens() const { return stack_; }

    Settings& settings() { return settings_; }
    const MenuHooks& hooks() const { return hooks_; }
    // The settings changed: the screen shown says so.
    void settingsChanged();

    // Input while the menu is open.
    void key(plat::Key key);
    void mouseMove(int x, int y);
    void click(int x, int y, plat::Button button);
    void wheel(int steps);
    // Whether a click at (x, y) would do something on the screen shown (an entry or its ＜ ＞).
    bool reactsAt(int x, int y) const;

    // The history of what was read, which the 履歴 entry shows; none until one is given.
    void setHistory(const PageLog* log) { history_ = log; }
    const PageLog* history() const { return history_; }

  private:
    void show();
    plat::Form& window_;
    Settings& settings_;
    MenuHooks hooks_;
    std::vector<std::unique_ptr<Screen>> stack_;
    // Screens taken off while one of their own handlers may still be running; freed with the
    // next input.
    std::vector<std::unique_ptr<Screen>> retired_;
    const PageLog* history_ = nullptr;
};

}  // namespace gui
