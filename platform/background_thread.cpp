// SPDX-License-Identifier: MIT
// A thread's own nice value: Linux schedules each thread by its own.
#include "platform/background_thread.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace plat {

void yieldToForeground() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, tid);
    if (errno == 0) setpriority(PRIO_PROCESS, tid, now + 10 > 19 ? 19 : now + 10);
#endif
}

}  // namespace plat
