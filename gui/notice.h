// SPDX-License-Identifier: MIT
// A word in the corner of the window for a moment, over the game: "セーブしました" after a quick
// save, "ロードしました" after a load; and in the other corner, for as long as it lasts, what
// drives the game by itself ("オート", "スキップ"). It takes no input and holds nothing of the
// game; the menu, when it opens, takes its place.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace gui {

class Notice : public plat::Form {
  public:
    static constexpr std::uint32_t kShownMs = 1500;

    // `window` is the form it is laid over.
    explicit Notice(plat::Form& window);
    ~Notice() override;
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

    // Shows `utf8` for kShownMs, over whatever notice was there.
    void show(const std::string& utf8);
    // What is shown (UTF-8), empty when nothing is.
    std::string shown() const;

    // The lasting word in the top-left corner (UTF-8), none when empty. Shown again by
    // `restore` after the menu had the window (a notice of the moment before is not).
    void setStatus(const std::string& utf8);
    std::string status() const { return window_.overlay() == this ? status_ : std::string(); }
    void restore();
    // A frame round what the keyboard has chosen in a place; none when `area` is empty.
    void setFrame(const plat::Rect& area);
    plat::Rect frame() const { return frame_; }

  private:
    void hide();
    // On the window while there is anything to show.
    void place();

    plat::Form& window_;
    plat::Label* label_;
    std::string text_;
    plat::Label* statusLabel_;
    std::vector<plat::Control*> noticeParts_, statusParts_;
    std::string status_;
    bool noticeShown_ = false;
    std::vector<plat::Panel*> frameParts_;
    plat::Rect frame_{};
    std::unique_ptr<plat::Timer> timer_;
};

}  // namespace gui
