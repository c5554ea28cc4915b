// SPDX-License-Identifier: MIT
// A thread's own nice value (Linux schedules each thread by its own), and the wait for the
// first frame.
#include "platform/background_thread.h"

#include <condition_variable>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace plat {

namespace {

struct FirstFrame {
    std::mutex mutex;
    std::condition_variable shown;
    bool expected = false;
};

// Never destroyed: threads and static destructors of other files may still use it as the
// program ends.
FirstFrame& firstFrame() {
    static FirstFrame& f = *new FirstFrame;
    return f;
}

void endWait() {
    FirstFrame& f = firstFrame();
    {
        std::lock_guard lock(f.mutex);
        f.expected = false;
    }
    f.shown.notify_all();
}

}  // namespace

void yieldToForeground() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, tid);
    if (errno == 0) setpriority(PRIO_PROCESS, tid, now + 10 > 19 ? 19 : now + 10);
#endif
}

void expectFirstFrame() {
    FirstFrame& f = firstFrame();
    std::lock_guard lock(f.mutex);
    f.expected = true;
}

void firstFrameShown() { endWait(); }
void releaseFirstFrameWaits() { endWait(); }

void waitForFirstFrame(std::chrono::milliseconds limit) {
    FirstFrame& f = firstFrame();
    std::unique_lock lock(f.mutex);
    f.shown.wait_for(lock, limit, [&] { return !f.expected; });
}

}  // namespace plat
