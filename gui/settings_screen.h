// SPDX-License-Identifier: MIT
// The settings: music and effect volumes, the speed of the text, the window's scale, full
// screen and how pictures are enlarged, each applied the moment it changes; 戻る goes back.
#pragma once
#include <string>
#include <vector>

#include "gui/screen.h"

namespace gui {

class SettingsScreen : public Screen {
  public:
    explicit SettingsScreen(Menu& menu);
    void refresh() override;

  protected:
    void activate(int index) override;
    void change(int index, int step) override;

  private:
    // The values a row steps through, in order.
    std::vector<int> choices(int index) const;
    std::string shown(int index) const;
    void choose(int index, int value);
};

}  // namespace gui
