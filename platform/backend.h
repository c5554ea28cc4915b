// SPDX-License-Identifier: MIT
// What the application needs of a backend: a clock, input, and a place to show frames.
#pragma once
#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/region.h"
#include "platform/view.h"

namespace plat {

class Form;

// How the player wants the window: its scale (1 to 4), full screen, smooth pictures.
struct WindowMode {
    int scale = 1;
    bool fullscreen = false;
    bool smooth = false;
    bool operator==(const WindowMode&) const = default;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // True when time moves only through Application::advance (the headless backend).
    virtual bool isVirtual() const = 0;
    virtual std::uint64_t nowMs() = 0;
    virtual void sleep(std::uint32_t ms) = 0;
    // Headless: sets the virtual clock.
    virtual void setNow(std::uint64_t) {}
    // Opens the window for the form (shown at once).
    virtual void open(Form& form, const std::string& title) = 0;
    // Turns pending input into the form's mouse and key calls; returns false when the window
    // was closed.
    virtual void pollEvents() = 0;
    // Blocks until input arrives or `timeoutMs` passes.
    virtual void waitEvents(std::uint32_t timeoutMs) = 0;
    // The window as the player wants it; applied at once, or when the window opens. The
    // headless backend has no window and keeps composing the 600 x 360 frame.
    virtual void setWindowMode(const WindowMode&) {}
    // The largest scale whose window fits in two thirds of the desktop (at least 1).
    virtual int fittingScale() const { return 1; }
    // The largest scale whose window fits on the screen at all (4 where there is no screen).
    virtual int largestScale() const { return 4; }
    // The view frames are composed with now (the window's scale).
    virtual View frameView() const { return {}; }
    // Shows a composed frame.
    virtual void present(const Picture& frame) = 0;
    // Shows a frame that differs from the one shown before only inside `changed` (in the
    // frame's own pixels).
    virtual void presentChanged(const Picture& frame, const Region& changed) {
        (void)changed;
        present(frame);
    }
    // Shows the form with its overlay by drawing its controls itself, at the view's scale (a
    // backend that keeps their pictures where it draws); false when it does not draw this
    // view so, and the frame is then composed into pixels and given to presentChanged.
    virtual bool presentForm(const Form& form, const View& view) {
        (void)form;
        (void)view;
        return false;
    }
    // The pointer over the window: a hand (over what reacts to a click) or the arrow.
    virtual void setPointer(bool hand) { (void)hand; }
    // The width of the window frame on one side, or -1 when the window manager reports none.
    virtual int frameSide() const { return -1; }
    // Wakes a waitEvents() in progress; callable from any thread.
    virtual void wake() {}
};

}  // namespace plat
