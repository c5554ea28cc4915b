// SPDX-License-Identifier: MIT
// The game's window: a fixed client area, its controls in stacking order, hit testing for
// the mouse, key presses, the system menu, and the composition of one frame.
//
// The form keeps the area of the frame that changed since it was last composed (a few
// rectangles, `Region`); composing draws that area again and nothing else, so a window in
// which nothing changes composes nothing. The stacking order is compared with the one last
// composed, so that moves which put the controls back as they were change nothing.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/region.h"

namespace plat {

class Form {
  public:
    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 360;

    Form();
    virtual ~Form();

    // Controls are created through the form, which owns them; each new one is on top.
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto c = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = c.get();
        controls_.push_back(std::move(c));
        order_.push_back(raw);
        if (raw->drawn() && raw->visible()) invalidate(raw->bounds());
        return raw;
    }
    // Bottom first.
    const std::vector<Control*>& stacking() const { return order_; }
    Control* find(const std::string& name) const;
    // Each does nothing (and costs no repaint) when the control is already there.
    void bringToFront(Control* c);
    void sendToBack(Control* c);

    // The topmost visible, enabled and drawn control under the point, or nullptr.
    Control* controlAt(int x, int y) const;

    // Input (client coordinates); the application routes the backend's input here.
    void mouseMove(int x, int y);
    void click(int x, int y);
    void keyPress(char key);
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }

    std::function<void(char)> onKeyPress;

    // The window's system menu, as item names; items are deleted by position from 0.
    std::vector<std::string>& systemMenu() { return systemMenu_; }
    bool resizable() const;
    bool maximizable() const;

    // Client width plus the frame the window manager reports (3 pixels a side when none is).
    int outerWidth() const;

    // Closing: the backend or gameclose() asks; the application then ends its loop.
    void close();
    bool closed() const { return closed_; }

    static Rect clientRect() { return {0, 0, kClientWidth, kClientHeight}; }
    // Marks the whole window, or a part of it, to be drawn again.
    void invalidate() { invalidate(clientRect()); }
    void invalidate(const Rect& area) { dirty_.add(area.intersected(clientRect())); }
    bool dirty() const { return !dirtyRegion().empty(); }
    // What changed since the last composition, the overlay's changes included.
    Region dirtyRegion() const;
    // The smallest rectangle holding it.
    Rect dirtyArea() const { return dirtyRegion().bounds(); }
    // Brings `frame` up to date at the view's scale: draws again what changed since the last
    // call (the whole window when `frame` does not have the view's size), marks the form and its
    // overlay clean and returns the area drawn in layout coordinates, empty when nothing
    // changed.
    Region compose(Picture& frame, const View& view = {});
    // For a backend that draws the controls itself: marks the form and its overlay drawn as they
    // stand now, as compose() does, without drawing anything.
    void markDrawn();
    // The whole window, with its overlay, in a new picture; what is to be drawn again stays so.
    Picture composeFrame(const View& view = {}) const;

    // The form drawn over this one, or nullptr; setting or removing it draws the window again.
    void setOverlay(Form* overlay);
    Form* overlay() const { return overlay_; }

    Pixel background = rgb(240, 240, 240);  // the button-face colour

  private:
    // What changed in this form's own controls.
    Region ownDirtyArea() const;
    void markComposed();
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::vector<Control*> composedOrder_;  // the stacking order when last composed
    std::vector<std::string> systemMenu_;
    Control* hover_ = nullptr;
    int pointerX_ = -1, pointerY_ = -1;
    bool closed_ = false;
    Region dirty_ = clientRect();
    Form* overlay_ = nullptr;
};

}  // namespace plat
