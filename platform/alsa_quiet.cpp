// SPDX-License-Identifier: MIT
// libasound prints every failed probe ("cannot find card 0", ...) unless given a handler.
#include "platform/alsa_quiet.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace plat {

namespace {
void silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietAlsaLib() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&silent); });
}

}  // namespace plat
