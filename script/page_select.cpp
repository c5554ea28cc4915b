// SPDX-License-Identifier: MIT
// Page headers and the choice of the starting page of a script text.
#include "script/page_select.h"

#include "cli/i18n.h"
#include "game/strutil.h"
#include "platform/error.h"

namespace script {

using game::Copy;
using game::Pos;
using game::StrToInt;

bool compareBySign(std::int32_t left, char sign, std::int32_t right) {
    switch (sign) {
        case '=':
            return left == right;
        case '<':
            return left < right;
        case '>':
            return left > right;
        default:
            return false;
    }
}

// The limits match PageState::flags, which has 51 entries with index 0 left out, so a number that
// passes can index that array directly.
void checkFlagNumber(std::int32_t flag) {
    if (flag < 1 || flag > 50)
        throw plat::Error(cli::fmt(_("flag %d does not exist (flags are 1 to 50)"), static_cast<int>(flag)));
}

std::optional<PageHeader> parsePageHeader(std::string_view line) {
    const int len = static_cast<int>(line.size());
    if (line.starts_with("page_story")) {
        // The sign stands at byte 11, right after the keyword; anything else selects nothing.
        if (len < 11) return std::nullopt;
        char sign = line[10];
        if (sign != '=' && sign != '<' && sign != '>') return std::nullopt;
        // Copy counts bytes from 1 while line[10] counts from 0, so byte 12 is the one after the
        // sign: "page_story=3" gives '=' and 3.
        return PageHeader{PageHeader::Kind::Story, sign, 0, StrToInt(Copy(line, 12, len))};
    }
    if (line.starts_with("page_flag")) {
        char sign = 0;
        int p = 0;
        // The order of this list decides, not the place in the line: an "=" anywhere is taken
        // before an earlier "<" or ">".
        for (char s : {'=', '<', '>'}) {
            p = Pos(std::string_view(&s, 1), line);
            if (p) {
                sign = s;
                break;
            }
        }
        if (!sign) return std::nullopt;
        // The flag number lies between the nine-byte keyword and the sign: in "page_flag12>3" p is
        // 12, so two bytes from byte 10 give 12, and the value starts at byte 13.
        std::int32_t flag = StrToInt(Copy(line, 10, p - 10));
        checkFlagNumber(flag);
        return PageHeader{PageHeader::Kind::Flag, sign, flag, StrToInt(Copy(line, p + 1, len))};
    }
    return std::nullopt;
}

bool headerMatches(const PageHeader& header, const PageState& state) {
    if (header.kind == PageHeader::Kind::Story)
        return compareBySign(state.storyno, header.sign, header.value);
    // Without a flag array every flag counts as 0. The index is used unchecked here and relies on
    // the range check in parsePageHeader.
    std::int32_t f = state.flags ? (*state.flags)[static_cast<std::size_t>(header.flag)] : 0;
    return compareBySign(f, header.sign, header.value);
}

std::int32_t selectPage(const std::vector<std::string>& lines, const PageState& state,
                        std::int32_t current, int* failedLine) {
    std::int32_t chosen = current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<PageHeader> h;
        try {
            h = parsePageHeader(lines[i]);
        } catch (...) {
            // Written only on failure, counted from 1 like the result; the rethrow keeps the
            // exception's own type for the caller.
            if (failedLine) *failedLine = static_cast<int>(i) + 1;
            throw;
        }
        // The last matching header wins.
        if (h && headerMatches(*h, state)) chosen = static_cast<std::int32_t>(i) + 1;
    }
    return chosen;
}

}  // namespace script
