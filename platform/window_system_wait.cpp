// SPDX-License-Identifier: MIT
// The event loop's short wait on the X connection and an eventfd.
#include "platform/window_system_wait.h"

#include <SDL_config.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)
WindowSystemWait::WindowSystemWait() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WindowSystemWait::~WindowSystemWait() {
    if (wakeFd_ >= 0) close(wakeFd_);
}
#else
WindowSystemWait::WindowSystemWait() = default;
WindowSystemWait::~WindowSystemWait() = default;
#endif

bool WindowSystemWait::attach(SDL_Window* window) {
    display_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (wakeFd_ < 0 || !window || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    display_ = info.info.x11.display;
    connection_ = ConnectionNumber(info.info.x11.display);
    return true;
#else
    (void)window;
    return false;
#endif
}

bool WindowSystemWait::wait(std::uint32_t ms) {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto* display = static_cast<Display*>(display_);
    // Requests still in the library's buffer would wait with us. The flush also reads what the
    // server has sent so far into the library's queue, where events read earlier (with the
    // answer to a request of the last frame) wait too: those are no longer in the connection.
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd fds[2] = {{connection_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(ms));
    if (fds[1].revents & POLLIN) {
        eventfd_t count = 0;
        (void)eventfd_read(wakeFd_, &count);
    }
    return ready != 0;  // an interrupted wait looks as well
#else
    (void)ms, (void)connection_, (void)wakeFd_;
    return true;
#endif
}

void WindowSystemWait::wake() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (wakeFd_ >= 0) (void)eventfd_write(wakeFd_, 1);
#endif
}

}  // namespace plat
