// SPDX-License-Identifier: MIT
// read.dat from arbitrary bytes: the pages read or a refusal that says what is wrong; pages
// accepted, written again, read back the same. Shared by the fuzz target and the replay of its
// findings in tests/faults.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "gui/read_pages.h"

namespace fuzzing {

// What is wrong, or an empty string.
inline std::string checkReadPages(std::span<const unsigned char> data) {
    gui::ReadPages pages;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (!gui::parseReadPages(bytes, pages, error)) {
        if (error.empty()) return "a refusal without a reason";
        return pages.size() == 0 ? "" : "a refused file left pages behind";
    }
    gui::ReadPages back;
    if (!gui::parseReadPages(gui::formatReadPages(pages), back, error))
        return "pages written again are refused: " + error;
    return back == pages ? "" : "pages written again read otherwise";
}

}  // namespace fuzzing
