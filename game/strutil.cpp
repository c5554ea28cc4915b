// Conversion of script numbers.
#include "game/strutil.h"

#include "platform/error.h"
#include "platform/text.h"

namespace game {

std::int32_t StrToInt(std::string_view s) {
    std::int64_t v = 0;
    bool ok = !s.empty() && s.size() <= 10;
    // Longer strings are refused before they are summed up, which would overflow.
    for (std::size_t i = 0; ok && i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        v = v * 10 + (c - '0');
    }
    if (!ok || v > INT32_MAX) throw plat::ConvertError("'" + plat::sjisToUtf8(s) + "' is not a valid integer value");
    return static_cast<std::int32_t>(v);
}

}  // namespace game
