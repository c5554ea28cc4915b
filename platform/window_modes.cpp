// SPDX-License-Identifier: MIT
// Full screen with or without a window manager, and the scale that fits the screen.
#include "platform/window_modes.h"

#include <SDL_config.h>

#include <algorithm>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include "platform/viewport.h"

namespace plat::window_modes {

bool windowManagerRuns() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    // A window manager after the EWMH names its own window on the root window.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return true;
    bool found = false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                               XA_WINDOW, &type, &format, &count, &after, &data) == Success) {
            found = type == XA_WINDOW && count == 1;
            if (data) XFree(data);
        }
    }
    XCloseDisplay(display);
    return found;
#else
    return true;
#endif
}

namespace {

int displayOf(SDL_Window* window) {
    return window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
}

}  // namespace

void setFullScreen(SDL_Window* window, bool on, bool managed, int width, int height,
                   void (*pin)(SDL_Window*, int, int)) {
    if (managed) {
        if (on) {
            // The pinned size would keep some window managers from filling the screen.
            SDL_DisplayMode desktop;
            if (SDL_GetDesktopDisplayMode(displayOf(window), &desktop) == 0)
                SDL_SetWindowMaximumSize(window, desktop.w, desktop.h);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowFullscreen(window, 0);
        pin(window, width, height);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    // No window manager answers SDL's request for full screen: the window itself is made to
    // cover the display, without a border, and given back afterwards.
    if (on) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(displayOf(window), &bounds) != 0) return;
        SDL_SetWindowBordered(window, SDL_FALSE);
        pin(window, bounds.w, bounds.h);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_RaiseWindow(window);
        return;
    }
    SDL_SetWindowBordered(window, SDL_TRUE);
    pin(window, width, height);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

int largestScale(SDL_Window* window) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(displayOf(window), &usable) != 0) return 4;
    return plat::largestWindowScale(usable.w, usable.h);
}

}  // namespace plat::window_modes
