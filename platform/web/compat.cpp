// SPDX-License-Identifier: MIT
// glibc's extras for the page (compat.h).
#include "platform/web/compat.h"

// A page is never left through exit(): nothing registered would run, so nothing is kept.
extern "C" int on_exit(void (*)(int, void*), void*) { return 0; }
