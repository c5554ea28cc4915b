// The window: stacking order, hit testing, input dispatch and frame composition.
#include "platform/form.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/backend.h"

namespace plat {

Form::Form() : systemMenu_{"Restore", "Move", "Size", "Minimize", "Maximize", "", "Close"} {}
Form::~Form() = default;

Control* Form::find(const std::string& name) const {
    for (auto* c : order_)
        if (c->name() == name) return c;
    return nullptr;
}

void Form::bringToFront(Control* c) {
    auto it = std::find(order_.begin(), order_.end(), c);
    if (it == order_.end()) return;
    order_.erase(it);
    order_.push_back(c);
    invalidate();
}

void Form::sendToBack(Control* c) {
    auto it = std::find(order_.begin(), order_.end(), c);
    if (it == order_.end()) return;
    order_.erase(it);
    order_.insert(order_.begin(), c);
    invalidate();
}

Control* Form::controlAt(int x, int y) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Control* c = *it;
        if (c->drawn() && c->visible() && c->enabled() && c->contains(x, y)) return c;
    }
    return nullptr;
}

void Form::mouseMove(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    Control* now = controlAt(x, y);
    if (hover_ && hover_ != now) {
        Control* left = hover_;
        hover_ = now;
        if (left->onMouseLeave) app().guarded(left->onMouseLeave);
    }
    hover_ = now;
    if (now && now->onMouseMove) app().guarded(now->onMouseMove);
}

void Form::click(int x, int y) {
    Control* c = controlAt(x, y);
    if (c && c->onClick) app().guarded(c->onClick);
}

void Form::keyPress(char key) {
    if (onKeyPress) app().guarded([&] { onKeyPress(key); });
}

bool Form::resizable() const { return std::find(systemMenu_.begin(), systemMenu_.end(), "Size") != systemMenu_.end(); }
bool Form::maximizable() const {
    return std::find(systemMenu_.begin(), systemMenu_.end(), "Maximize") != systemMenu_.end();
}

int Form::outerWidth() const {
    int side = app().hasBackend() ? app().backend().frameSide() : -1;
    return kClientWidth + 2 * (side < 0 ? 3 : side);
}

void Form::close() {
    closed_ = true;
    app().terminate();
}

void Form::compose(Picture& frame) {
    if (frame.width != kClientWidth || frame.height != kClientHeight) {
        frame.width = kClientWidth;
        frame.height = kClientHeight;
        frame.pixels.assign(static_cast<std::size_t>(kClientWidth) * kClientHeight, background);
    } else {
        std::fill(frame.pixels.begin(), frame.pixels.end(), background);
    }
    for (auto* c : order_)
        if (c->drawn() && c->visible()) c->draw(frame);
    dirty_ = false;
}

Picture Form::composeFrame() {
    Picture p;
    compose(p);
    return p;
}

}  // namespace plat
