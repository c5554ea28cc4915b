// SPDX-License-Identifier: MIT
// The セーブ and ロード screens: ten slots to a page, each with its small picture, the chapter,
// the place and the date of its save, then a row with the quick slot, the pages (前 and 次) and
// 戻る. Saving over a used slot, and loading over a game under way, ask first (いいえ chosen).
// Saving stays on the screen, which then shows the new save; loading goes back to the game.
#pragma once
#include <string>

#include "gui/screen.h"

namespace gui {

class SaveControl;

// The name of a numbered place, as a slot shows it ("" for a number that names no place).
std::string placeName(int placeno);

class SlotScreen : public Screen {
  public:
    enum class Kind { Save, Load };
    static constexpr int kPerPage = 10;
    // The entries: the quick slot, the page's ten slots, then 前, 次 and 戻る.
    static constexpr int kQuick = 0, kPrevious = kPerPage + 1, kNext = kPerPage + 2,
                         kBack = kPerPage + 3;
    // `chosen` is the slot chosen at first (the quick slot is 0); its page is shown.
    SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen = 1);

    void key(plat::Key key) override;
    int page() const { return page_; }
    static int pageCount();
    // The slot an entry stands for; -1 for 前, 次 and 戻る.
    int slotOf(int index) const;

  protected:
    void activate(int index) override;

  private:
    SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen, int page);
    void showPage(int page, int chosenEntry);
    void run(int slot);

    SaveControl& saves_;
    Kind kind_;
    int page_;
};

}  // namespace gui
