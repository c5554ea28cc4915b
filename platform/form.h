// The game's window: a fixed client area, its controls in stacking order, hit testing for
// the mouse, key presses, the system menu, and the composition of one frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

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
        invalidate();
        return raw;
    }
    // Bottom first.
    const std::vector<Control*>& stacking() const { return order_; }
    Control* find(const std::string& name) const;
    void bringToFront(Control* c);
    void sendToBack(Control* c);

    // The topmost visible, enabled and drawn control under the point, or nullptr.
    Control* controlAt(int x, int y) const;

    // Input from the backend (client coordinates).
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

    void invalidate() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Draws the window into `frame` (600 x 360) and marks it clean.
    void compose(Picture& frame);
    Picture composeFrame();

    Pixel background = rgb(240, 240, 240);  // the button-face colour

private:
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::vector<std::string> systemMenu_;
    Control* hover_ = nullptr;
    int pointerX_ = -1, pointerY_ = -1;
    bool closed_ = false;
    bool dirty_ = true;
};

}  // namespace plat
