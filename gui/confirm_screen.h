// SPDX-License-Identifier: MIT
// A question with はい and いいえ; いいえ is chosen at first, and goes back like Escape.
#pragma once
#include <functional>
#include <string>

#include "gui/screen.h"

namespace gui {

class ConfirmScreen : public Screen {
  public:
    ConfirmScreen(Menu& menu, const std::string& question, std::function<void()> onYes);

  protected:
    void activate(int index) override;

  private:
    std::function<void()> onYes_;
};

}  // namespace gui
