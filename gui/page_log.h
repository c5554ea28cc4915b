// SPDX-License-Identifier: MIT
// The history of what was read: the last pages shown to the player, conversations and
// narration alike, each with who spoke it. The oldest go when there are more than kLength.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "gui/read_pages.h"

namespace gui {

struct LoggedPage {
    PageId id;
    std::string speaker;  // UTF-8, empty for narration
    std::string text;     // Shift-JIS, as the game's strings: display lines joined by "\n"
};

class PageLog {
  public:
    static constexpr std::size_t kLength = 200;
    void add(LoggedPage page);
    // The history as a save kept it (oldest first), in place of the present one.
    void replace(const std::vector<LoggedPage>& pages);
    const std::deque<LoggedPage>& pages() const { return pages_; }

  private:
    std::deque<LoggedPage> pages_;
};

// Who speaks a page of `script` (UTF-8 name, as the story calls them) when the page is speech, a
// line in 「」: the person whose portrait is shown beside it (`portrait`, the picture's name, ""
// when none is shown); without a portrait, the conversation's person when they are drawn without
// one, else nobody. Nobody speaks narration.
std::string speakerOf(const std::string& script, const std::string& sjisText,
                      const std::string& portrait);

}  // namespace gui
