// SPDX-License-Identifier: MIT
// Splitting a page into display lines, and the indentation under an opening quote.
#include "script/display_lines.h"

#include "game/strutil.h"

namespace script {

namespace {
const char kOpenQuote[] = "\x81\x75";  // 「 in Shift-JIS
}

DisplayLines splitDisplayLines(std::string remaining) {
    DisplayLines out;
    for (auto& line : out) {
        int p = game::Pos("kg0", remaining);
        if (p) {
            line = game::Copy(remaining, 1, p - 1);
            game::Delete(remaining, 1, p + 2);
        } else {
            line = std::move(remaining);
            remaining.clear();
        }
    }
    bool quoted = false;
    for (auto& line : out) {
        if (quoted) line = "  " + line;
        if (game::Pos(kOpenQuote, line)) quoted = true;
    }
    return out;
}

std::string joinDisplayLines(const DisplayLines& lines) {
    std::string out = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) out += "\r\n" + lines[i];
    return out;
}

}  // namespace script
