// A word in the corner of the window for a moment, over the game: "セーブしました" after a quick
// save, "ロードしました" after a load. It takes no input and holds nothing of the game; the menu,
// when it opens, takes its place.
#pragma once
#include <memory>
#include <string>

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

  private:
    void hide();

    plat::Form& window_;
    plat::Label* label_;
    std::string text_;
    std::unique_ptr<plat::Timer> timer_;
};

}  // namespace gui
