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
    if (it == order_.end() || it + 1 == order_.end()) return;
    order_.erase(it);
    order_.push_back(c);
}

void Form::sendToBack(Control* c) {
    auto it = std::find(order_.begin(), order_.end(), c);
    if (it == order_.end() || it == order_.begin()) return;
    order_.erase(it);
    order_.insert(order_.begin(), c);
}

Rect Form::dirtyArea() const {
    if (order_ == composedOrder_) return dirty_;
    // Only controls between the first and the last place that differs can lie otherwise over
    // one another. Where two of them swapped, the part they share looks different.
    std::size_t first = 0;
    while (first < order_.size() && first < composedOrder_.size() &&
           order_[first] == composedOrder_[first])
        ++first;
    std::size_t end = order_.size(), endComposed = composedOrder_.size();
    while (end > first && endComposed > first &&
           order_[end - 1] == composedOrder_[endComposed - 1]) {
        --end;
        --endComposed;
    }
    auto shown = [](const Control* c) { return c->drawn() && c->visible(); };
    auto placeBefore = [&](const Control* c) {
        auto it = std::find(composedOrder_.begin(), composedOrder_.end(), c);
        return it == composedOrder_.end() ? -1 : static_cast<long>(it - composedOrder_.begin());
    };
    Rect area = dirty_;
    for (std::size_t i = first; i < end; ++i) {
        if (!shown(order_[i])) continue;
        long was = placeBefore(order_[i]);
        if (was < 0) {  // created since: drawn whole
            area = area.united(order_[i]->bounds());
            continue;
        }
        for (std::size_t j = i + 1; j < end; ++j)
            if (shown(order_[j]) && placeBefore(order_[j]) < was)
                area = area.united(order_[i]->bounds().intersected(order_[j]->bounds()));
    }
    return area.intersected(clientRect());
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

bool Form::resizable() const {
    return std::find(systemMenu_.begin(), systemMenu_.end(), "Size") != systemMenu_.end();
}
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

namespace {
void drawControls(const std::vector<Control*>& order, Pixel background, Picture& frame,
                  const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(&frame.pixels[static_cast<std::size_t>(y) * frame.width + area.left],
                    area.width(), background);
    for (auto* c : order)
        if (c->drawn() && c->visible() && !c->bounds().intersected(area).empty())
            c->draw(frame, area);
}
}  // namespace

Rect Form::compose(Picture& frame) {
    if (frame.width != kClientWidth || frame.height != kClientHeight) {
        frame.width = kClientWidth;
        frame.height = kClientHeight;
        frame.pixels.assign(static_cast<std::size_t>(kClientWidth) * kClientHeight, background);
        dirty_ = clientRect();
    }
    Rect drawn = dirtyArea();
    if (!drawn.empty()) drawControls(order_, background, frame, drawn);
    dirty_ = {};
    composedOrder_ = order_;
    return drawn;
}

Picture Form::composeFrame() const {
    Picture p;
    p.width = kClientWidth;
    p.height = kClientHeight;
    p.pixels.resize(static_cast<std::size_t>(kClientWidth) * kClientHeight);
    drawControls(order_, background, p, clientRect());
    return p;
}

}  // namespace plat
