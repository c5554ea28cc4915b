// The notice's panel in the menu's look, and its moment on the window.
#include "gui/notice.h"

#include "gui/look.h"
#include "platform/text.h"

namespace gui {

namespace {
constexpr int kWidth = 128, kHeight = 26, kMargin = 8;
}  // namespace

Notice::Notice(plat::Form& window) : window_(window) {
    const int left = kClientWidth - kMargin - kWidth, top = kMargin;
    look::layPanel(*this, left, top, kWidth, kHeight);
    label_ = create<plat::Label>("text", left, top, kWidth, kHeight, look::kFontHeight);
    label_->setColour(look::kText);
    label_->setAlignment(plat::Align::Center);
    label_->setVerticalCenter(true);
    label_->setEnabled(false);
    timer_ = std::make_unique<plat::Timer>("notice", kShownMs, false);
    timer_->onTimer = [this] { hide(); };
}

Notice::~Notice() { hide(); }

void Notice::show(const std::string& utf8) {
    // Another overlay (the menu) is the player's now; the notice does not cover it.
    if (window_.overlay() && window_.overlay() != this) return;
    text_ = utf8;
    label_->setCaption(plat::utf8ToSjis(utf8));
    window_.setOverlay(this);
    timer_->setEnabled(false);
    timer_->setEnabled(true);  // a new period from now
}

std::string Notice::shown() const { return window_.overlay() == this ? text_ : std::string(); }

void Notice::hide() {
    if (timer_) timer_->setEnabled(false);
    if (window_.overlay() == this) window_.setOverlay(nullptr);
}

}  // namespace gui
