// SPDX-License-Identifier: MIT
// Auto-advance: watching for a page shown whole, and taking it after its pause.
#include "gui/auto_advance.h"

#include <algorithm>

#include "game/Unit1.h"
#include "platform/text.h"

namespace gui {

namespace {
// How often the game is looked at: the pace of its own timers.
constexpr std::uint32_t kTickMs = 10;
// Speeds 1 to 5: the pause before any page, and the share of each character.
constexpr std::uint32_t kBaseMs[] = {2000, 1500, 1000, 700, 400};
constexpr std::uint32_t kPerCharacterMs[] = {120, 90, 60, 40, 20};

// Characters in Shift-JIS text, line breaks and spaces left out.
int characters(const std::string& sjis) {
    int n = 0;
    for (unsigned char c : plat::sjisToUtf8(sjis))
        if ((c & 0xC0) != 0x80 && c != '\n' && c != ' ') ++n;
    return n;
}
}  // namespace

std::uint32_t AutoAdvance::pauseMs(int speed, int characters) {
    const std::size_t i = static_cast<std::size_t>(std::clamp(speed, 1, 5) - 1);
    return kBaseMs[i] + kPerCharacterMs[i] * static_cast<std::uint32_t>(std::max(characters, 0));
}

AutoAdvance::AutoAdvance(TForm1& game) : game_(game) {
    timer_ = std::make_unique<plat::Timer>("autotimer", kTickMs, false);
    timer_->onTimer = [this] { tick(); };
}

AutoAdvance::~AutoAdvance() = default;

void AutoAdvance::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    waited_ = 0;
    timer_->setEnabled(on);
    if (onChange) onChange();
}

int AutoAdvance::shownCharacters() const {
    return characters(game_.mode == "story" ? game_.scrollcaption->caption()
                                            : game_.Meswin->caption());
}

void AutoAdvance::tick() {
    if (!on_ || game_.paused) return;
    if (game_.mode == "koudou" && stopInPlace_) {
        setOn(false);
        return;
    }
    // A page typed whole, waiting for its click; or the command button shown under a caption.
    const bool waiting =
        (game_.mode == "mes" && !game_.mesbusy && game_.Pagecursor->visible()) ||
        (game_.mode == "story" && game_.Com1->visible());
    if (!waiting) {
        waited_ = 0;
        return;
    }
    waited_ += kTickMs;
    if (waited_ < pauseMs(speed_, shownCharacters())) return;
    waited_ = 0;
    if (game_.mode == "mes")
        game_.clickmes();
    else
        game_.cmdbutton1();
}

}  // namespace gui
