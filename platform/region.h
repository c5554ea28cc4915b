// SPDX-License-Identifier: MIT
// The part of the frame that changed: a few rectangles, so that changes far apart (a caption
// rising from the bottom, another leaving at the top) are drawn and shown without the space
// between them. Rectangles that overlap enough to cost no more together are joined; past
// kMaxRects the two that waste least when joined are joined. They may still overlap a little:
// drawing a part twice draws the same pixels.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/rect.h"

namespace plat {

class Region {
  public:
    static constexpr std::size_t kMaxRects = 8;

    Region() = default;
    Region(const Rect& r) { add(r); }  // NOLINT: a rectangle is a region of one

    void add(const Rect& r);
    void add(const Region& other) {
        for (const Rect& r : other.rects_) add(r);
    }
    bool empty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    // The smallest rectangle holding the whole region.
    Rect bounds() const;
    // Whether a point lies in the region.
    bool contains(int x, int y) const;
    Region intersected(const Rect& clip) const;
    Region scaled(int scale) const;
    void clear() { rects_.clear(); }

  private:
    std::vector<Rect> rects_;
};

}  // namespace plat
