// Everything around the game: the player's settings (read at start, applied the moment they
// change, written back), the menu over the game, and the keys that belong to the window rather
// than to the game (F11 and Alt+Enter for full screen; Escape and the right mouse button for
// the menu; F5 and F9 for the quick save and load, said by a notice in the corner). It sees the
// window's input before the game does; with the menu closed it passes on everything else, so the
// game meets its input exactly as before.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/menu.h"
#include "gui/notice.h"
#include "gui/reading.h"
#include "gui/save_control.h"
#include "gui/settings.h"
#include "platform/input.h"

class TForm1;

namespace gui {

class Shell : public plat::InputFilter {
  public:
    // Reads the settings at `settingsPath` (none when empty): every problem found is said once
    // on stderr, and what is wrong keeps its default. Then applies them all, to the window
    // first (call this before the window opens, so that it opens at its scale).
    // The saves live in `savesFolder` (none when empty: saving then says why it cannot).
    Shell(TForm1& game, std::string settingsPath, std::string savesFolder = "");
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Settings& settings() { return settings_; }
    Menu& menu() { return menu_; }
    SaveControl& saves() { return saves_; }
    // The history, the pages read and skipping.
    Reading& reading() { return reading_; }
    const Notice& notice() const { return notice_; }
    // Keeps the pages read in `path` (read.dat), reading those of earlier games from it.
    void keepReadPages(const std::string& path) { reading_.keepReadPages(path, warnings_); }
    // The warnings the settings file gave.
    const std::vector<std::string>& warnings() const { return warnings_; }

    bool key(plat::Key key, bool alt) override;
    bool character(char c) override;
    bool mouseMove(int x, int y) override;
    bool click(int x, int y, plat::Button button) override;
    bool wheel(int x, int y, int steps) override;
    void ctrl(bool held) override;

    // The menu, the settings, the saves, the notice and the reading as JSON members
    // ("menu":{...},"settings":{...},...).
    std::string stateJson() const;

  private:
    void apply(const std::string& key);
    void applyWindow();
    void save();
    void warn(const std::string& message);

    TForm1& game_;
    std::string path_;
    Settings settings_;
    SaveControl saves_;
    Menu menu_;
    Reading reading_;
    Notice notice_;
    std::vector<std::string> warnings_;
    std::string lastSaveError_;
};

}  // namespace gui
