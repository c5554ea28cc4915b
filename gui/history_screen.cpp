// SPDX-License-Identifier: MIT
// The history screen's lines, laid out in the menu's look, and its scrolling.
#include "gui/history_screen.h"

#include <algorithm>

#include "gui/look.h"
#include "gui/menu.h"
#include "gui/page_log.h"
#include "platform/controls.h"
#include "platform/text.h"

namespace gui {

namespace {
// Flattens the logged pages into one list of lines when the screen is built, then shows a window
// of that list through a fixed set of labels. Scrolling changes only the index of the first line
// shown and repaints the same labels; the log is not read again. Keys and the wheel move through
// one clamped step, which keeps the index between 0 and the last full window.
constexpr int kLeft = 30, kTop = 16, kWidth = 540, kHeight = 328;
constexpr int kLineHeight = 17;
constexpr int kSpeakerIndent = 0, kTextIndent = 14;
}  // namespace

HistoryScreen::HistoryScreen(Menu& menu, const PageLog& log) : Screen(menu, "history") {
    using plat::Label;
    // Solid: the message window's text would show through between the lines.
    makePanel(kLeft, kTop, kWidth, kHeight, "履歴", true);

    // Every page: who spoke (when someone did), its lines, a blank line between pages.
    for (const LoggedPage& p : log.pages()) {
        // The blank goes in before a page that follows another, so neither end of the list gets a
        // spacer.
        if (!lines_.empty()) lines_.push_back({"", look::kText, 0});
        if (!p.speaker.empty())
            lines_.push_back({plat::utf8ToSjis(p.speaker), look::kTitle, kSpeakerIndent});
        std::size_t from = 0;
        for (;;) {
            const std::size_t nl = p.text.find('\n', from);
            // Without a further line feed nl is npos, and the huge count is clipped to the rest of
            // the text. An empty page still gives one empty line.
            lines_.push_back({p.text.substr(from, nl - from), look::kText, kTextIndent});
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
    }
    if (lines_.empty())
        lines_.push_back(
            {plat::utf8ToSjis("まだ何も読んでいません。"), look::kDisabled, kTextIndent});

    const int top = kTop + look::kPadding + look::kTitleHeight;
    // From 52 to 334 there are 282 pixels, so 16 whole rows of 17 fit and the remainder stays
    // empty.
    const int rows = (kTop + kHeight - look::kPadding - top) / kLineHeight;
    for (int i = 0; i < rows; ++i) {
        Label* l = create<Label>("line" + std::to_string(i), kLeft + 2 * look::kPadding,
                                 top + i * kLineHeight, kWidth - 4 * look::kPadding, kLineHeight,
                                 look::kFontHeight);
        l->setEnabled(false);
        rows_.push_back(l);
    }
    // Where the rows stand among all lines, in the title bar's left corner.
    position_ = create<Label>("position", kLeft + 2 * look::kPadding, kTop + look::kPadding, 120,
                              look::kTitleHeight - 6, look::kFontHeight);
    position_->setColour(look::kDisabled);
    position_->setVerticalCenter(true);
    position_->setEnabled(false);
    // Needs rows_ filled: 40 lines in 16 rows open at 24. The paint is called directly because
    // scrollTo does nothing when the index is unchanged.
    first_ = lastFirst();
    paint();
}

int HistoryScreen::lastFirst() const {
    // Fewer lines than rows give 0 instead of a negative start.
    return std::max(0, static_cast<int>(lines_.size()) - static_cast<int>(rows_.size()));
}

void HistoryScreen::scrollTo(int first) {
    first = std::clamp(first, 0, lastFirst());
    if (first == first_) return;
    first_ = first;
    paint();
}

void HistoryScreen::paint() {
    const int base = kLeft + 2 * look::kPadding;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::size_t n = static_cast<std::size_t>(first_) + i;
        plat::Label* l = rows_[i];
        if (n < lines_.size()) {
            l->setCaption(lines_[n].text);
            l->setColour(lines_[n].colour);
            l->setLeft(base + lines_[n].indent);
        } else {
            l->setCaption("");
        }
    }
    const int shownTo = std::min(lineCount(), first_ + rowsShown());
    // Counted from 1 for the reader: first_ at 24 of 40 lines gives "25-40 / 40".
    position_->setCaption(std::to_string(first_ + 1) + "-" + std::to_string(shownTo) + " / " +
                          std::to_string(lineCount()));
}

void HistoryScreen::key(plat::Key key) {
    switch (key) {
        case plat::Key::Up:
            scrollTo(first_ - 1);
            break;
        case plat::Key::Down:
            scrollTo(first_ + 1);
            break;
        case plat::Key::PageUp:
            scrollTo(first_ - rowsShown());
            break;
        case plat::Key::PageDown:
            scrollTo(first_ + rowsShown());
            break;
        case plat::Key::Escape:
            back();
            break;
        default:
            break;
    }
}

void HistoryScreen::wheel(int steps) {
    // Down at the end: the player has come back to where the game stands.
    if (steps < 0 && atEnd()) {
        back();
        return;
    }
    // Steps are negative downwards, so -2 moves six lines on.
    scrollTo(first_ - steps * kWheelLines);
}

}  // namespace gui
