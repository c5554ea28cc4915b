// SPDX-License-Identifier: MIT
// Which controls make the message window, and putting them back.
#include "gui/message_hider.h"

#include "game/Unit1.h"

namespace gui {

bool MessageHider::hide() {
    if (hidden() || game_.mode != "mes" || game_.paused) return false;
    for (plat::Control* c : std::initializer_list<plat::Control*>{
             game_.meswin_f, game_.Meswin, game_.Pagecursor, game_.Chara})
        if (c->visible()) {
            c->setVisible(false);
            hidden_.push_back(c);
        }
    if (hidden_.empty()) return false;
    game_.pause(true);
    return true;
}

void MessageHider::show() {
    if (!hidden()) return;
    for (plat::Control* c : hidden_) c->setVisible(true);
    hidden_.clear();
    game_.pause(false);
}

}  // namespace gui
