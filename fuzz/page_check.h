// SPDX-License-Identifier: MIT
// Page selection on arbitrary script lines with an arbitrary chapter and flags: either a
// clear error naming a line, or the line after the last header that matches.
// Shared by the fuzz target and the replay of its findings in tests/faults.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "fuzz/bytes.h"
#include "platform/error.h"
#include "script/page_select.h"

namespace fuzzing {

// What is wrong with the choice, or an empty string.
inline std::string checkPageSelect(std::span<const unsigned char> data) {
    ByteReader r(data);
    std::array<std::int32_t, 51> flags{};
    script::PageState state{r.signedByte(), &flags};
    for (int i = 0; i < 4; ++i) {
        int f = 1 + r.byte() % 50;
        flags[f] = r.signedByte();
    }
    const std::int32_t current = r.byte() % 8;
    std::vector<std::string> lines;
    std::string line;
    for (char c : r.rest()) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);

    int failed = 0;
    std::int32_t chosen;
    try {
        chosen = script::selectPage(lines, state, current, &failed);
    } catch (const plat::Error&) {
        if (failed < 1 || failed > static_cast<int>(lines.size()))
            return "page selection failed without naming a line (" + std::to_string(failed) + ")";
        return "";
    }
    std::int32_t expected = current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto h = script::parsePageHeader(lines[i]);
        if (h && script::headerMatches(*h, state)) expected = static_cast<std::int32_t>(i + 1);
    }
    if (chosen != expected)
        return "chose line " + std::to_string(chosen) + ", the last matching header is line " + std::to_string(expected);
    return "";
}

}  // namespace fuzzing
