// SPDX-License-Identifier: MIT
// Skipping read pages: hurrying the page shown, and taking the next one when the game waits.
#include "gui/skip.h"

#include "game/Unit1.h"
#include "platform/app.h"

namespace gui {

namespace {
// How often a waiting game is looked at: the pace of the game's own timers.
constexpr std::uint32_t kTickMs = 10;
}  // namespace

Skip::Skip(TForm1& game) : game_(game) {
    timer_ = std::make_unique<plat::Timer>("skiptimer", kTickMs, false);
    timer_->onTimer = [this] { tick(); };
}

Skip::~Skip() = default;

void Skip::setCtrl(bool held) {
    ctrl_ = held;
    changed();
}

void Skip::setToggle(bool on) {
    toggle_ = on;
    changed();
}

void Skip::changed() {
    timer_->setEnabled(active());
    // Pressed while a page read before is being typed: the rest of it at once.
    if (active() && seen_ && lastRead_ && game_.mode == "mes" && game_.mesbusy)
        game_.hurrypage = true;
}

void Skip::pageShown(bool wasRead) {
    seen_ = true;
    lastRead_ = wasRead;
    unreadStep_ = game_.mode == "story" ? game_.storystep : -1;
    if (active() && wasRead && (game_.mode == "mes" || game_.mode == "story"))
        game_.hurrypage = true;
}

void Skip::tick() {
    if (!active() || game_.paused) return;
    if (game_.mode == "mes") {
        // A page read before, shown whole and waiting for its click.
        if (!game_.mesbusy && game_.Pagecursor->visible() && seen_ && lastRead_) game_.clickmes();
    } else if (game_.mode == "story") {
        // The command button as soon as it shows, unless the caption it waits under is new.
        const bool unreadCaption =
            game_.scrollcaption->visible() && atUnreadPage() && game_.storystep == unreadStep_;
        if (game_.Com1->visible() && !unreadCaption) game_.cmdbutton1();
    }
}

}  // namespace gui
