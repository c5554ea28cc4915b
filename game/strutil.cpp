// SPDX-License-Identifier: MIT
// Conversion of script numbers.
#include "game/strutil.h"

#include "platform/error.h"
#include "platform/text.h"

namespace game {

std::int32_t StrToInt(std::string_view s) {
    std::int64_t v = 0;
    bool ok = !s.empty();
    // Leading zeros never change the value, however many there are; the sum stops as soon as
    // it passes 32 bits, so a long string cannot overflow it.
    for (std::size_t i = 0; ok && i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        v = v * 10 + (c - '0');
        if (v > INT32_MAX) ok = false;
    }
    if (!ok) throw plat::ConvertError("'" + plat::sjisToUtf8(s) + "' is not a valid integer value");
    return static_cast<std::int32_t>(v);
}

}  // namespace game
