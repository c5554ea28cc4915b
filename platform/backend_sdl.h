// SPDX-License-Identifier: MIT
// The SDL backend: a real window that shows the composed frame and turns SDL events into the
// form's own mouse and key calls.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat {

// Creates the SDL backend; throws plat::Error when no display can be opened.
std::unique_ptr<Backend> makeSdlBackend();

// Settles, before the program starts any thread, what the window system reads from the
// environment as the window opens.
void prepareWindowSystem();

}  // namespace plat
