// SPDX-License-Identifier: MIT
// The targets of a place in focus order, and a click on the one chosen.
#include "gui/place_focus.h"

#include <algorithm>

#include "game/Unit1.h"

namespace gui {

std::vector<plat::Control*> PlaceFocus::targets() const {
    std::vector<plat::Control*> out;
    if (game_.mode != "koudou" || game_.paused) return out;
    auto add = [&](plat::Control* c) {
        if (c && c->visible() && c->enabled() && !c->bounds().empty()) out.push_back(c);
    };
    for (int i = 1; i <= 6; ++i) add(game_.ppl[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 6; ++i) add(game_.obj[static_cast<std::size_t>(i)]);
    for (plat::Control* c : {game_.Move_u, game_.Move_r, game_.Move_d, game_.Move_l}) add(c);
    return out;
}

plat::Control* PlaceFocus::focused() const {
    const auto t = targets();
    return std::find(t.begin(), t.end(), focused_) != t.end() ? focused_ : nullptr;
}

void PlaceFocus::move(int step) {
    const auto t = targets();
    if (t.empty()) {
        focused_ = nullptr;
        return;
    }
    const int n = static_cast<int>(t.size());
    const auto at = std::find(t.begin(), t.end(), focused_);
    if (at == t.end()) {
        focused_ = step >= 0 ? t.front() : t.back();
        return;
    }
    const int i = static_cast<int>(at - t.begin());
    focused_ = t[static_cast<std::size_t>(((i + step) % n + n) % n)];
}

bool PlaceFocus::act() {
    plat::Control* c = focused();
    if (!c) return false;
    const plat::Rect r = c->bounds();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    // The click goes where the pointer would put it: the same handler as a click there.
    focused_ = nullptr;
    game_.mouseMove(x, y);
    game_.click(x, y);
    return true;
}

}  // namespace gui
