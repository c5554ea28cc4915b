// SPDX-License-Identifier: MIT
// The event loop's short wait on X11: on the X server's connection and a wake-up descriptor at
// once, so that a wait that ends with nothing come needs no further look at the window system.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat {

class WindowSystemWait {
  public:
    WindowSystemWait();  // the wake-up descriptor
    ~WindowSystemWait();
    WindowSystemWait(const WindowSystemWait&) = delete;
    WindowSystemWait& operator=(const WindowSystemWait&) = delete;

    // Waits on the X connection that shows `window`; false, and no wait is offered, when SDL
    // draws it through another window system.
    bool attach(SDL_Window* window);
    void detach() { display_ = nullptr; }
    bool attached() const { return display_ != nullptr; }

    // Sends the server what is buffered for it, then waits up to `ms` for input from it or for
    // wake(). False when the time ran out and nothing came: no event waits in the connection or
    // in the X library's queue. Only while attached, on the thread that runs SDL's events.
    bool wait(std::uint32_t ms);
    // Ends the wait in progress, or the next one, at once; from any thread.
    void wake();

  private:
    void* display_ = nullptr;  // Display*
    int connection_ = -1;
    int wakeFd_ = -1;
};

}  // namespace plat
