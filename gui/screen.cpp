// SPDX-License-Identifier: MIT
// A menu screen's layout in the game's look, its chosen entry and its input.
#include "gui/screen.h"

#include "gui/look.h"
#include "gui/menu.h"
#include "platform/text.h"

namespace gui {

namespace {
// Width of the column that holds a value, between its ＜ and ＞.
constexpr int kValueWidth = 110;
// One arrow's width; makeRows counts it twice, once on each side of the value column.
constexpr int kArrowWidth = 16;
}  // namespace

// Centres a panel just tall enough for its title and rows, then hands makeRows one rectangle for
// each entry. The panel is made before the rows that stand on it.
Screen::Screen(Menu& menu, std::string name, const std::string& title, std::vector<Entry> entries,
               int width)
    : menu_(menu), name_(std::move(name)), entries_(std::move(entries)) {
    // One empty text for each entry, so value(i) can be read before setValue has filled it.
    values_.resize(entries_.size());
    const int rows = static_cast<int>(entries_.size());
    const int height = look::kTitleHeight + rows * look::kRowHeight + 2 * look::kPadding;
    const int left = (kClientWidth - width) / 2, top = (kClientHeight - height) / 2;

    makePanel(left, top, width, height, title);

    const int rowLeft = left + look::kPadding, rowWidth = width - 2 * look::kPadding;
    std::vector<plat::Rect> places;
    for (int i = 0; i < rows; ++i) {
        const int y = top + look::kPadding + look::kTitleHeight + i * look::kRowHeight;
        // The rectangle stops 2 pixels short of the next row's top, which leaves a gap between
        // neighbouring faces.
        places.push_back({rowLeft, y, rowLeft + rowWidth, y + look::kRowHeight - 2});
    }
    makeRows(places);
}

// Makes no controls. rows_ stays empty until the derived screen calls makeRows, and setValue and
// select index into it, so they have to come after that call.
Screen::Screen(Menu& menu, std::string name, std::vector<Entry> entries)
    : menu_(menu), name_(std::move(name)), entries_(std::move(entries)) {
    values_.resize(entries_.size());
}

// Needs a rectangle for each entry and, unless `indents` is empty, an indent for each too; neither
// size is checked. Rows are appended to rows_, whose index must match entries_, so this is meant
// to run once for a screen.
void Screen::makeRows(const std::vector<plat::Rect>& places, const std::vector<int>& indents) {
    using plat::Label;
    using plat::Panel;
    const int rows = static_cast<int>(entries_.size());
    for (int i = 0; i < rows; ++i) {
        const plat::Rect& place = places[static_cast<std::size_t>(i)];
        const int y = place.top, rowLeft = place.left, rowWidth = place.width();
        // Adds back the 2 pixel gap that the controls below take off again, so they end up exactly
        // as high as the given place.
        const int rowHeight = place.height() + 2;
        const std::string n = std::to_string(i);
        Row row;
        row.face = create<Panel>("entry" + n, rowLeft, y, rowWidth, rowHeight - 2, look::kNoFace);
        // `i` is captured by value because the handler runs long after the loop; `enabled` is
        // looked up at the time of the event.
        row.face->onMouseMove = [this, i] {
            if (entries_[i].enabled) select(i);
        };
        row.face->onClick = [this, i] {
            if (entries_[i].enabled) activate(i);
        };
        const bool valued = entries_[i].hasValue;
        const int given = indents.empty() ? kCentred : indents[static_cast<std::size_t>(i)];
        const bool leftAligned = given != kCentred;
        const int indent = leftAligned ? given : 12;
        row.label = create<Label>("label" + n, rowLeft + indent, y,
                                  valued ? rowWidth / 2 : rowWidth - indent - 12, rowHeight - 2,
                                  look::kFontHeight);
        row.label->setCaption(plat::utf8ToSjis(entries_[i].label));
        row.label->setVerticalCenter(true);
        if (!valued && !leftAligned) row.label->setAlignment(plat::Align::Center);
        row.label->setEnabled(false);  // clicks go to the face beneath
        if (valued) {
            // The value block is laid out from the right edge, with 8 pixels to spare. With
            // rowLeft 0 and rowWidth 400, x is 400 - 8 - 32 - 110 = 250: ＜ takes 250 to 266, the
            // value 266 to 376, ＞ 376 to 392.
            const int x = rowLeft + rowWidth - 8 - 2 * kArrowWidth - kValueWidth;
            row.less = create<Label>("less" + n, x, y, kArrowWidth, rowHeight - 2,
                                     look::kFontHeight);
            row.value = create<Label>("value" + n, x + kArrowWidth, y, kValueWidth,
                                      rowHeight - 2, look::kFontHeight);
            row.more = create<Label>("more" + n, x + kArrowWidth + kValueWidth, y, kArrowWidth,
                                     rowHeight - 2, look::kFontHeight);
            row.less->setCaption(plat::utf8ToSjis("＜"));
            row.more->setCaption(plat::utf8ToSjis("＞"));
            for (Label* l : {row.less, row.value, row.more}) {
                l->setAlignment(plat::Align::Center);
                l->setVerticalCenter(true);
            }
            row.value->setEnabled(false);
            // The row is chosen first, so selectionChanged has run for it before its value
            // changes.
            row.less->onClick = [this, i] {
                select(i);
                change(i, -1);
            };
            row.more->onClick = [this, i] {
                select(i);
                change(i, +1);
            };
            for (Label* l : {row.less, row.more}) l->onMouseMove = [this, i] { select(i); };
        }
        rows_.push_back(row);
    }
    // Starts on the first enabled entry, or stays at -1 when there is none. It is set directly, so
    // selectionChanged is not called for this first choice.
    selected_ = -1;
    for (int i = 0; i < rows && selected_ < 0; ++i)
        if (entries_[i].enabled) selected_ = i;
    for (int i = 0; i < rows; ++i) paintRow(i);
}

Screen::Screen(Menu& menu, std::string name) : menu_(menu), name_(std::move(name)), selected_(-1) {}

// A disabled entry keeps its disabled text colour even when chosen. The arrow and value labels are
// null in a row without a value, hence the test.
void Screen::paintRow(int i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    const bool chosen = i == selected_;
    const plat::Pixel text = !entries_[i].enabled ? look::kDisabled
                             : chosen             ? look::kChosenText
                                                  : look::kText;
    row.face->setColour(chosen ? look::kChosenFace : look::kNoFace);
    for (plat::Label* l : {row.label, row.less, row.value, row.more})
        if (l) l->setColour(text);
}

void Screen::select(int index) {
    if (index == selected_ || index < 0 || index >= static_cast<int>(entries_.size())) return;
    const int was = selected_;
    // Must change before the repainting: paintRow compares with selected_ to tell the old row from
    // the new.
    selected_ = index;
    if (was >= 0) paintRow(was);
    paintRow(index);
    selectionChanged();
}

void Screen::makePanel(int left, int top, int width, int height, const std::string& title,
                       bool solid) {
    using plat::Label;
    using plat::Panel;
    create<Panel>("veil", 0, 0, kClientWidth, kClientHeight, look::kVeil);
    look::layPanel(*this, left, top, width, height, solid ? look::kSolidPanel : look::kPanel);
    Label* heading = create<Label>("title", left, top + look::kPadding, width,
                                   look::kTitleHeight - 6, look::kFontHeight);
    heading->setCaption(plat::utf8ToSjis(title));
    heading->setColour(look::kTitle);
    heading->setAlignment(plat::Align::Center);
    heading->setVerticalCenter(true);
    heading->setEnabled(false);
}

// The text is kept for value() even when the row has no value label to show it.
void Screen::setValue(int index, const std::string& utf8) {
    values_[static_cast<std::size_t>(index)] = utf8;
    if (plat::Label* l = rows_[static_cast<std::size_t>(index)].value)
        l->setCaption(plat::utf8ToSjis(utf8));
}

void Screen::step(int direction) {
    const int n = static_cast<int>(entries_.size());
    for (int k = 1; k <= n; ++k) {
        // Adding n * k keeps the sum from going negative before the remainder. With n = 5, entry 0
        // chosen and direction -1, k = 1 gives (0 - 1 + 5) % 5 = 4, so Up from the top wraps to
        // the bottom. At k = n it is back at the start, where select does nothing.
        const int i = ((selected_ < 0 ? 0 : selected_) + direction * k + n * k) % n;
        if (entries_[i].enabled) {
            select(i);
            return;
        }
    }
}

void Screen::key(plat::Key key) {
    switch (key) {
        case plat::Key::Up:
            step(-1);
            break;
        case plat::Key::Down:
            step(+1);
            break;
        case plat::Key::Left:
        case plat::Key::Right:
            // Called for a row without a value as well, so an override of change has to cope with
            // one.
            if (selected_ >= 0) change(selected_, key == plat::Key::Left ? -1 : +1);
            break;
        case plat::Key::Enter:
            if (selected_ >= 0 && entries_[selected_].enabled) activate(selected_);
            break;
        case plat::Key::Escape:
            back();
            break;
        default:
            break;
    }
}

std::string Screen::choose(const std::string& label) {
    // The whole label, or its first word (a slot's number, "クイック").
    auto names = [&label](const std::string& l) {
        if (l == label) return true;
        // True when `l` does not begin with `label`.
        if (l.rfind(label, 0) != 0) return false;
        const std::string rest = l.substr(label.size());
        return rest.rfind("　", 0) == 0 || rest.rfind("\r\n", 0) == 0;
    };
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (names(entries_[i].label)) {
            // The first matching entry decides: if it is disabled the search ends here, even if a
            // later label would match too.
            if (!entries_[i].enabled) return "the entry " + label + " is not available";
            select(static_cast<int>(i));
            // activate may leave this screen, for instance through back(), so no member is used
            // after it.
            activate(static_cast<int>(i));
            return "";
        }
    return "no entry " + label + " on the screen " + name_;
}

void Screen::back() { menu_.pop(); }

}  // namespace gui
