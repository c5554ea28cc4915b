// SPDX-License-Identifier: MIT
// A copy of everything in the form that a later click or key can depend on: the game fields,
// the line buffer, and every control (pictures shared, not decoded again), with their
// stacking order. Restoring it puts one TForm1 back exactly where it was.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/game_fields.h"
#include "platform/picture.h"

class TForm1;

namespace story {

struct ControlState {
    bool visible = false, enabled = false;
    int left = 0, top = 0, width = 0, height = 0;
    // Pictures
    plat::PicturePtr picture;
    std::string asset;
    bool autoSize = false;
    // Labels
    std::string caption;
    std::uint32_t colour = 0;
    int style = 0;
};

// The game's fields the search keeps (game/game_fields.h), and what stands around them.
struct FormSnapshot : game::GameFields {
    // The line buffer: shared, since many states hold the same text.
    std::shared_ptr<const std::vector<std::string>> lines;
    std::shared_ptr<const std::string> text;
    // Controls in creation order, and the stacking order as indices into them.
    std::vector<ControlState> controls;
    std::vector<int> stacking;
    std::array<bool, 4> timers{};  // scrolltimer, titletimer, comtimer, miditimer
};

// Equal buffers taken one after another share one string; use one taker for a whole search.
class SnapshotTaker {
  public:
    FormSnapshot take(const TForm1& form);

  private:
    std::shared_ptr<const std::string> lastText_;
    std::shared_ptr<const std::vector<std::string>> lastLines_;
};

void restore(TForm1& form, const FormSnapshot& s);

// The line buffer as one text, each line ended by "\n": what a snapshot keeps of it.
std::string bufferText(const TForm1& form);

}  // namespace story
