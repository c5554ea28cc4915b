// SPDX-License-Identifier: MIT
// Page headers of a script text (page_story, page_flag) and the choice of the starting page.
// Free of the window, so a script checker can use it on its own.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// What the page headers may look at.
struct PageState {
    std::int32_t storyno = 0;
    const std::array<std::int32_t, 51>* flags = nullptr;  // flags[1] .. flags[50]
};

struct PageHeader {
    enum class Kind { Story, Flag } kind;
    char sign;           // '=', '<' or '>'
    std::int32_t flag;   // page_flag only: the flag number, 1 to 50
    std::int32_t value;  // the chapter number (page_story) or the value the flag is compared with
};

// The header a line holds, or nothing when it is no header or has no sign (such a header
// selects nothing). Throws plat::ConvertError for a number that is not decimal digits and
// plat::Error for a flag number outside 1 to 50.
std::optional<PageHeader> parsePageHeader(std::string_view line);

bool headerMatches(const PageHeader& header, const PageState& state);

// The line number (from 1) of the last header that matches, or `current` when none does.
// Every header is parsed, so a broken one fails the scan; `failedLine` then holds its number.
std::int32_t selectPage(const std::vector<std::string>& lines, const PageState& state,
                        std::int32_t current, int* failedLine = nullptr);

// Compares as the scripts' signs do: '=' equal, '<' less, '>' greater.
bool compareBySign(std::int32_t left, char sign, std::int32_t right);

// A flag number a script names; plat::Error unless it is 1 to 50.
void checkFlagNumber(std::int32_t flag);

}  // namespace script
