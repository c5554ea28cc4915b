// SPDX-License-Identifier: MIT
// The panel in the menu's look.
#include "gui/look.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace gui::look {

// Builds a panel from separate controls on the form: a filled face, then four one-pixel strips
// laid along its edges.
void layPanel(plat::Form& form, int left, int top, int width, int height, plat::Pixel face) {
    using plat::Panel;
    form.create<Panel>("panel", left, top, width, height, face);
    form.create<Panel>("border_top", left, top, width, 1, kBorder);
    // Stays inside the face: top 16 and height 328 put it at 343.
    form.create<Panel>("border_bottom", left, top + height - 1, width, 1, kBorder);
    form.create<Panel>("border_left", left, top, 1, height, kBorder);
    form.create<Panel>("border_right", left + width - 1, top, 1, height, kBorder);
}

}  // namespace gui::look
