// SPDX-License-Identifier: MIT
// What the text code needs of the system it runs on: CP932 conversion and the file of the
// Japanese Gothic face. Internal to the platform layer: text_system.cpp on the desktop,
// web/text_system.cpp in the browser.
#pragma once
#include <string>
#include <string_view>

#include "platform/text.h"

namespace plat {

// Converts `in` from the encoding `from` to `to` ("UTF-8" or "CP932"). Lenient: a byte that
// cannot be converted is left out and the rest goes on; otherwise such a byte throws Error.
std::string convertText(const char* to, const char* from, std::string_view in, bool lenient);

// The file of the face in `style`; `familyOut`, when given, gets its family name. Throws Error
// saying what to install when there is none.
std::string findFontFile(FontStyle style, std::string* familyOut);

}  // namespace plat
