// SPDX-License-Identifier: MIT
// The notice's panel in the menu's look, and its moment on the window; the lasting status in the
// other corner.
#include "gui/notice.h"

#include "gui/look.h"
#include "platform/text.h"

namespace gui {

namespace {
constexpr int kWidth = 128, kHeight = 26, kMargin = 8;
constexpr int kStatusWidth = 72, kStatusHeight = 20;
constexpr int kFrameWidth = 2;
constexpr plat::Pixel kFocusColour = plat::rgb(255, 214, 64);
}  // namespace

Notice::Notice(plat::Form& window) : window_(window) {
    const int left = kClientWidth - kMargin - kWidth, top = kMargin;
    look::layPanel(*this, left, top, kWidth, kHeight);
    for (const char* part : {"panel", "border_top", "border_bottom", "border_left", "border_right"})
        noticeParts_.push_back(find(part));
    label_ = create<plat::Label>("text", left, top, kWidth, kHeight, look::kFontHeight);
    label_->setColour(look::kText);
    label_->setAlignment(plat::Align::Center);
    label_->setVerticalCenter(true);
    label_->setEnabled(false);
    noticeParts_.push_back(label_);

    // The status: the same look, smaller, in the top-left corner.
    statusParts_.push_back(create<plat::Panel>("status_panel", kMargin, kMargin, kStatusWidth,
                                               kStatusHeight, look::kPanel));
    statusParts_.push_back(create<plat::Panel>("status_border", kMargin, kMargin + kStatusHeight,
                                               kStatusWidth, 1, look::kBorder));
    statusLabel_ = create<plat::Label>("status", kMargin, kMargin, kStatusWidth, kStatusHeight,
                                       look::kFontHeight - 1);
    statusLabel_->setColour(look::kText);
    statusLabel_->setAlignment(plat::Align::Center);
    statusLabel_->setVerticalCenter(true);
    statusLabel_->setEnabled(false);
    statusParts_.push_back(statusLabel_);
    for (plat::Control* c : noticeParts_) c->setVisible(false);
    for (plat::Control* c : statusParts_) c->setVisible(false);
    // The focus frame: four bars, laid out when it is set.
    for (const char* side : {"focus_top", "focus_bottom", "focus_left", "focus_right"}) {
        plat::Panel* p = create<plat::Panel>(side, 0, 0, 1, 1, kFocusColour);
        p->setVisible(false);
        p->setEnabled(false);
        frameParts_.push_back(p);
    }

    timer_ = std::make_unique<plat::Timer>("notice", kShownMs, false);
    timer_->onTimer = [this] { hide(); };
}

Notice::~Notice() {
    status_.clear();
    hide();
}

void Notice::show(const std::string& utf8) {
    // Another overlay (the menu) is the player's now; the notice does not cover it.
    if (window_.overlay() && window_.overlay() != this) return;
    text_ = utf8;
    label_->setCaption(plat::utf8ToSjis(utf8));
    for (plat::Control* c : noticeParts_) c->setVisible(true);
    noticeShown_ = true;
    place();
    timer_->setEnabled(false);
    timer_->setEnabled(true);  // a new period from now
}

std::string Notice::shown() const {
    return window_.overlay() == this && noticeShown_ ? text_ : std::string();
}

void Notice::setStatus(const std::string& utf8) {
    if (utf8 == status_) return;
    status_ = utf8;
    statusLabel_->setCaption(plat::utf8ToSjis(utf8));
    for (plat::Control* c : statusParts_) c->setVisible(!utf8.empty());
    place();
}

void Notice::setFrame(const plat::Rect& area) {
    if (area == frame_) return;
    frame_ = area;
    const bool shown = !area.empty();
    if (shown) {
        // Just outside the control, so that the frame hides nothing of it.
        const int l = area.left - kFrameWidth, t = area.top - kFrameWidth;
        const int w = area.width() + 2 * kFrameWidth, h = area.height() + 2 * kFrameWidth;
        const plat::Rect sides[] = {{l, t, l + w, t + kFrameWidth},
                                    {l, t + h - kFrameWidth, l + w, t + h},
                                    {l, t, l + kFrameWidth, t + h},
                                    {l + w - kFrameWidth, t, l + w, t + h}};
        for (std::size_t i = 0; i < 4; ++i) {
            frameParts_[i]->setLeft(sides[i].left);
            frameParts_[i]->setTop(sides[i].top);
            frameParts_[i]->setWidth(sides[i].width());
            frameParts_[i]->setHeight(sides[i].height());
        }
    }
    for (plat::Panel* p : frameParts_) p->setVisible(shown);
    place();
}

void Notice::restore() {
    if (window_.overlay() && window_.overlay() != this) return;
    // The moment of a notice passed under the menu: only the status comes back.
    hide();
    place();
}

void Notice::place() {
    const bool anything = noticeShown_ || !status_.empty() || !frame_.empty();
    if (anything && !window_.overlay())
        window_.setOverlay(this);
    else if (!anything && window_.overlay() == this)
        window_.setOverlay(nullptr);
}

void Notice::hide() {
    if (timer_) timer_->setEnabled(false);
    noticeShown_ = false;
    for (plat::Control* c : noticeParts_) c->setVisible(false);
    // The menu took the window meanwhile: the notice is over, and the menu keeps the window.
    if (window_.overlay() == this) place();
}

}  // namespace gui
