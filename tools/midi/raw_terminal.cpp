// SPDX-License-Identifier: MIT
// The terminal, one key at a time, always given back as it was.
#include "raw_terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// What the signal handlers and the exit handler need: plain values only.
int gFd = -1;
termios gSaved{};
termios gRaw{};
volatile std::sig_atomic_t gActive = 0;

void restore() {
    if (gActive) ::tcsetattr(gFd, TCSANOW, &gSaved);
}

extern "C" void onContinue(int);

// Ctrl+Z: the shell gets its terminal back as it was, then the program stops.
extern "C" void onSuspend(int) {
    const int saved = errno;
    restore();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    errno = saved;
}

// Back in the foreground: one key at a time again.
extern "C" void onContinue(int) {
    const int saved = errno;
    if (gActive) ::tcsetattr(gFd, TCSANOW, &gRaw);
    std::signal(SIGTSTP, onSuspend);
    errno = saved;
}

extern "C" void restoreAtExit() { restore(); }

}  // namespace

RawTerminal::RawTerminal(int fd) : fd_(fd) {
    if (!::isatty(fd) || ::tcgetattr(fd, &gSaved) != 0) return;
    gFd = fd;
    gRaw = gSaved;
    gRaw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    gRaw.c_cc[VMIN] = 0;
    gRaw.c_cc[VTIME] = 0;
    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
    gActive = 1;
    if (::tcsetattr(fd, TCSANOW, &gRaw) != 0) {
        gActive = 0;
        return;
    }
    std::signal(SIGTSTP, onSuspend);
    std::signal(SIGCONT, onContinue);
    active_ = true;
}

RawTerminal::~RawTerminal() {
    if (!active_) return;
    std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);
    restore();
    gActive = 0;
}

std::string RawTerminal::read() {
    std::string out;
    if (!active_) return out;
    char buf[64];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buf) break;
    }
    return out;
}
