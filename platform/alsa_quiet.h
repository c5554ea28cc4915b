// SPDX-License-Identifier: MIT
// Keeps libasound's own error lines off stderr: we report what fails in our own words.
#pragma once

namespace plat {

// Installs a silent error handler in libasound, once; safe to call from any thread.
void quietAlsaLib();

}  // namespace plat
