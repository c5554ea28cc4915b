// SPDX-License-Identifier: MIT
// The message window put out of the way for a look at the picture (the key h or the middle
// button): its panel, text, page cursor and portrait are hidden, and the game stands still
// until any input shows them again as they were.
#pragma once
#include <vector>

#include "platform/controls.h"

class TForm1;

namespace gui {

class MessageHider {
  public:
    explicit MessageHider(TForm1& game) : game_(game) {}
    ~MessageHider() { show(); }
    MessageHider(const MessageHider&) = delete;
    MessageHider& operator=(const MessageHider&) = delete;

    // Hides the window when a conversation shows one; false when there is nothing to hide.
    bool hide();
    void show();
    bool hidden() const { return !hidden_.empty(); }

  private:
    TForm1& game_;
    std::vector<plat::Control*> hidden_;
};

}  // namespace gui
