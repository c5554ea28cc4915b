// SPDX-License-Identifier: MIT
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

#include "gui/auto_advance.h"
#include "gui/menu.h"
#include "gui/message_hider.h"
#include "gui/place_focus.h"
#include "gui/notice.h"
#include "gui/reading.h"
#include "gui/save_control.h"
#include "gui/settings.h"
#include "platform/input.h"
#include "platform/timer.h"

class TForm1;
namespace game {
struct Snapshot;
}

namespace gui {

class Shell : public plat::InputFilter {
  public:
    // The key that turns auto-advance on and off (the game uses q, w, e, r, a, Enter and space).
    static constexpr char kAutoKey = 'o';
    // The key that hides the message window for a look at the picture.
    static constexpr char kHideKey = 'h';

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
    AutoAdvance& autoAdvance() { return auto_; }
    // Whether the pointer is the hand (over what reacts to a click).
    bool handPointer() const { return hand_; }
    // Keeps the pages read in `path` (read.dat), reading those of earlier games from it.
    void keepReadPages(const std::string& path) { reading_.keepReadPages(path, warnings_); }
    // Keeps the game as it stands now, just started, for タイトルへ (call after FormCreate).
    void keepTitle();
    // The game under way given up, and the title shown as it was at start-up (once a page being
    // typed is done). Nothing without keepTitle.
    void toTitle();
    // The window's scale for this run alone, not kept (a scale asked for that did not fit the
    // screen, brought into what fits); until the player chooses a scale.
    void setRunScale(int scale);
    // The warnings the settings file gave.
    const std::vector<std::string>& warnings() const { return warnings_; }

    bool key(plat::Key key, bool alt) override;
    bool character(char c) override;
    bool mouseMove(int x, int y) override;
    bool click(int x, int y, plat::Button button) override;
    bool wheel(int x, int y, int steps) override;
    void ctrl(bool held) override;
    bool padButton(plat::PadButton button, bool down) override;

    // The menu, the settings, the saves, the notice and the reading as JSON members
    // ("menu":{...},"settings":{...},...).
    std::string stateJson() const;

  private:
    void apply(const std::string& key);
    void applyWindow();
    void save();
    void warn(const std::string& message);
    // "オート" or "スキップ" in the corner while either drives the game.
    void updateStatus();
    // Input that ends auto-advance: any, but in a place where it waits for the player.
    bool stopsAuto() const;
    // Tab, Shift+Tab, the arrows and Enter in a place: the keyboard's focus.
    bool placeKey(plat::Key key);
    void showFocus();
    // Any input first shows a hidden message window again, and does nothing more.
    bool showHidden();
    // The hand over what reacts to a click there, the arrow elsewhere.
    void updatePointer(int x, int y);
    bool gameReactsAt(int x, int y) const;

    TForm1& game_;
    std::string path_;
    Settings settings_;
    SaveControl saves_;
    Menu menu_;
    Reading reading_;
    Notice notice_;
    AutoAdvance auto_;
    PlaceFocus focus_;
    MessageHider hider_;
    bool hand_ = false;
    std::vector<std::string> warnings_;
    std::string lastSaveError_;
    int runScale_ = 0;  // 0: the setting's
    std::unique_ptr<game::Snapshot> title_;
    std::unique_ptr<plat::Timer> titleWait_;
};

}  // namespace gui
