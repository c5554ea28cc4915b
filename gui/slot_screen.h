// The セーブ and ロード screens: the quick slot and the ten slots, each with the chapter, the
// place and the date of its save, and the thumbnail of the chosen one beside the list.
// Saving stays on the screen, which then shows the new save; loading goes back to the game.
#pragma once
#include "gui/screen.h"

namespace gui {

class SaveControl;

class SlotScreen : public Screen {
  public:
    enum class Kind { Save, Load };
    // `chosen` is the slot chosen at first (the quick slot is 0).
    SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen = 1);

  protected:
    void activate(int index) override;
    void selectionChanged() override;

  private:
    SaveControl& saves_;
    Kind kind_;
    plat::Image* thumbnail_;
    plat::Label* date_;
};

}  // namespace gui
