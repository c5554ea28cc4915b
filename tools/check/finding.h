// SPDX-License-Identifier: MIT
// One thing the checker found wrong, and how it is printed.
#pragma once
#include <string>

namespace check {

struct Finding {
    std::string where;  // "ppl21:7", "text/ppl21.txt:7", "ppl21", "story"
    std::string what;   // UTF-8
    std::string text;   // the script line in UTF-8, or empty
};

// "where: what: "text"" on one line; a long line text is shortened.
std::string formatFinding(const Finding& f);

// A UTF-8 string cut to at most `maxChars` characters, "…" marking the cut.
std::string shortened(const std::string& utf8, std::size_t maxChars);

}  // namespace check
