// A copy of everything in the form that a later click or key can depend on: the game fields,
// the line buffer, and every control (pictures shared, not decoded again), with their
// stacking order. Restoring it puts one TForm1 back exactly where it was.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

struct FormSnapshot {
    // Game fields (the music player's are left alone).
    std::int32_t mesline = 0, storyno = 0, placeno = 0, storystep = 0;
    bool mesbusy = false, mesloaded = false, storymode = false, scrollfade = false;
    std::int32_t exit_u = 0, exit_r = 0, exit_d = 0, exit_l = 0;
    std::int32_t scrollcount = 0, scrollcount_s = 0, titlescroll = 0, titletick = 0, captiontop = 0;
    std::string mesname, mode, bgname;
    std::array<std::int32_t, 51> flags{};
    std::array<std::int32_t, 5> comcount{};
    std::array<bool, 5> comhover{};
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
