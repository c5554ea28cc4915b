// SPDX-License-Identifier: MIT
// The history over the game: the pages read last, oldest at the top, who spoke above each, the
// newest at the bottom where it opens. The wheel and Up, Down, PageUp and PageDown scroll it;
// the wheel turned down past the end, Escape or the right button closes it.
#pragma once
#include <string>
#include <vector>

#include "gui/screen.h"
#include "platform/picture.h"

namespace gui {

class PageLog;

class HistoryScreen : public Screen {
  public:
    // Wheel notches scroll this many lines.
    static constexpr int kWheelLines = 3;

    HistoryScreen(Menu& menu, const PageLog& log);

    void key(plat::Key key) override;
    void wheel(int steps) override;

    // The lines to scroll through, and the first one shown.
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int firstShown() const { return first_; }
    int rowsShown() const { return static_cast<int>(rows_.size()); }
    bool atEnd() const { return first_ >= lastFirst(); }

  protected:
    void activate(int) override {}

  private:
    struct Line {
        std::string text;  // Shift-JIS
        plat::Pixel colour;
        int indent;
    };
    int lastFirst() const;
    void scrollTo(int first);
    void paint();

    std::vector<Line> lines_;
    std::vector<plat::Label*> rows_;
    plat::Label* position_ = nullptr;
    int first_ = 0;
};

}  // namespace gui
