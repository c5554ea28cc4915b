// SPDX-License-Identifier: MIT
// The window: stacking order, hit testing, input dispatch and frame composition.
#include "platform/form.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/draw.h"

namespace plat {

namespace {
// The one test for whether a control takes part in painting; enabled() does not matter here, as it
// does in controlAt.
bool shown(const Control* c) { return c->drawn() && c->visible(); }
}  // namespace

Form::Form() : systemMenu_{"Restore", "Move", "Size", "Minimize", "Maximize", "", "Close"} {}
Form::~Form() = default;

Control* Form::find(const std::string& name) const {
    for (auto* c : order_)
        if (c->name() == name) return c;
    return nullptr;
}

// Only the order changes here and nothing is invalidated: ownDirtyArea finds what to repaint by
// comparing order_ with composedOrder_. The same holds for sendToBack.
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

Region Form::dirtyRegion() const {
    Region area = ownDirtyArea();
    if (overlay_) area.add(overlay_->ownDirtyArea());
    return area;
}

// Adds to dirty_ the parts that look different because of stacking moves. Example: A B C D
// composed and A C B D now narrows the range to C and B, and only the rectangle these two share is
// added.
Region Form::ownDirtyArea() const {
    if (order_ == composedOrder_) return dirty_;
    // Only controls between the first and the last place that differs can lie otherwise over
    // one another. Where two of them swapped, the part they share looks different.
    std::size_t first = 0;
    while (first < order_.size() && first < composedOrder_.size() &&
           order_[first] == composedOrder_[first])
        ++first;
    // Trims the equal tail from both orders, which may differ in length when controls were created
    // since. Stopping at first keeps the range from running backwards.
    std::size_t end = order_.size(), endComposed = composedOrder_.size();
    while (end > first && endComposed > first &&
           order_[end - 1] == composedOrder_[endComposed - 1]) {
        --end;
        --endComposed;
    }
    auto placeBefore = [&](const Control* c) {
        auto it = std::find(composedOrder_.begin(), composedOrder_.end(), c);
        return it == composedOrder_.end() ? -1 : static_cast<long>(it - composedOrder_.begin());
    };
    Region area = dirty_;
    for (std::size_t i = first; i < end; ++i) {
        if (!shown(order_[i])) continue;
        // The place in the composed order, or -1 for a control that was not in it.
        long was = placeBefore(order_[i]);
        if (was < 0) {  // created since: drawn whole
            area.add(order_[i]->bounds().intersected(clientRect()));
            continue;
        }
        // order_[j] is above order_[i] now; if its old place was lower, the two have swapped.
        // Looking only upwards from i meets each pair once.
        for (std::size_t j = i + 1; j < end; ++j)
            if (shown(order_[j]) && placeBefore(order_[j]) < was)
                area.add(order_[i]->bounds().intersected(order_[j]->bounds()).intersected(
                    clientRect()));
    }
    return area;
}

// Searches from the top down. A disabled or hidden control is passed over, so the one beneath it
// receives the mouse.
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
    // hover_ is moved on before the leave handler runs, so code called from that handler does not
    // find the control just left still recorded as hovered.
    if (hover_ && hover_ != now) {
        Control* left = hover_;
        hover_ = now;
        if (left->onMouseLeave) app().guarded(left->onMouseLeave);
    }
    hover_ = now;
    // Runs for every move over the control, not just on entering it.
    if (now && now->onMouseMove) app().guarded(now->onMouseMove);
}

void Form::click(int x, int y) {
    Control* c = controlAt(x, y);
    if (c && c->onClick) app().guarded(c->onClick);
}

void Form::keyPress(char key) {
    if (onKeyPress) app().guarded([&] { onKeyPress(key); });
}

// Decided by the menu's item text, so deleting "Size" from systemMenu() is what makes this false;
// maximizable() does the same with "Maximize".
bool Form::resizable() const {
    return std::find(systemMenu_.begin(), systemMenu_.end(), "Size") != systemMenu_.end();
}
bool Form::maximizable() const {
    return std::find(systemMenu_.begin(), systemMenu_.end(), "Maximize") != systemMenu_.end();
}

int Form::outerWidth() const {
    // -1 stands for an unknown frame and selects the default: 600 + 2 * 3 = 606. A reported side
    // of 0 is kept and gives 600.
    int side = app().hasBackend() ? app().backend().frameSide() : -1;
    return kClientWidth + 2 * (side < 0 ? 3 : side);
}

void Form::close() {
    closed_ = true;
    app().terminate();
}

// The overlay is not owned, and composing reads through the pointer, so it must be removed with
// nullptr before it is destroyed. The whole window is redrawn because the overlay's controls may
// lie anywhere.
void Form::setOverlay(Form* overlay) {
    if (overlay == overlay_) return;
    overlay_ = overlay;
    invalidate();
}

namespace {
// Where the topmost shown control that covers `area` stands in `order`, or order.size() when
// none does.
std::size_t coveringControl(const std::vector<Control*>& order, const Rect& area) {
    // The index is unsigned, so it is tested before it is decremented; an empty order returns 0,
    // which is also its size.
    for (std::size_t i = order.size(); i-- > 0;)
        if (shown(order[i]) && order[i]->covers(area)) return i;
    return order.size();
}

// Draws upwards from `from`, so later controls land on top of earlier ones.
void drawControls(const std::vector<Control*>& order, std::size_t from, Picture& frame,
                  const Rect& area, const View& view) {
    for (std::size_t i = from; i < order.size(); ++i)
        if (shown(order[i]) && !order[i]->bounds().intersected(area).empty())
            order[i]->draw(frame, area, view);
}

// The window's background, its controls and the overlay's in `area`, from the topmost control
// that covers the area whole: nothing beneath it would show.
void drawWindow(const std::vector<Control*>& order, const Form* overlay, Pixel background,
                Picture& frame, const Rect& area, const View& view) {
    static const std::vector<Control*> none;
    const std::vector<Control*>& over = overlay ? overlay->stacking() : none;
    // An overlay control that covers the area hides this form completely here, so neither the
    // background nor the form's own controls are drawn.
    if (std::size_t top = coveringControl(over, area); top < over.size()) {
        drawControls(over, top, frame, area, view);
        return;
    }
    const std::size_t top = coveringControl(order, area);
    // The background is needed only when no control covers the area; otherwise drawing starts at
    // the covering control.
    if (top == order.size()) fillRect(frame, area, background, view);
    drawControls(order, top == order.size() ? 0 : top, frame, area, view);
    drawControls(over, 0, frame, area, view);
}

// The pixel count is checked as well as the sides, since the drawing code indexes the pixels by
// width and height.
bool fits(const Picture& frame, const View& view) {
    return frame.width == Form::kClientWidth * view.scale &&
           frame.height == Form::kClientHeight * view.scale &&
           frame.pixels.size() == static_cast<std::size_t>(frame.width) * frame.height;
}
}  // namespace

// Both fields are reset together: with the old order kept, ownDirtyArea would go on reporting
// moves already drawn.
void Form::markComposed() {
    dirty_ = {};
    composedOrder_ = order_;
}

Region Form::compose(Picture& frame, const View& view) {
    if (!fits(frame, view)) {
        frame.width = kClientWidth * view.scale;
        frame.height = kClientHeight * view.scale;
        frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, background);
        // A frame of another size holds nothing usable, so the earlier dirty area is replaced by
        // the whole window.
        dirty_ = clientRect();
    }
    // Taken before markComposed empties the dirty state, because it is both the list of areas to
    // draw and the result.
    const Region drawn = dirtyRegion();
    for (const Rect& r : drawn.rects()) drawWindow(order_, overlay_, background, frame, r, view);
    markComposed();
    if (overlay_) overlay_->markComposed();
    return drawn;
}

void Form::markDrawn() {
    markComposed();
    if (overlay_) overlay_->markComposed();
}

Picture Form::composeFrame(const View& view) const {
    Picture p;
    p.width = kClientWidth * view.scale;
    p.height = kClientHeight * view.scale;
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    // Uses the same drawing as compose() but leaves the dirty state alone, so a picture taken
    // between two frames does not make the next compose() miss a change.
    drawWindow(order_, overlay_, background, p, clientRect(), view);
    return p;
}

}  // namespace plat
