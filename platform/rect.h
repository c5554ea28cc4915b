// SPDX-License-Identifier: MIT
// A rectangle of the window's frame, in frame pixels: the area that changed and must be drawn
// again. Right and bottom lie just outside it.
#pragma once
#include <algorithm>

namespace plat {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static Rect ofSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : bottom - top; }
    bool contains(const Rect& r) const {
        return r.empty() ||
               (left <= r.left && top <= r.top && right >= r.right && bottom >= r.bottom);
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect united(const Rect& r) const {
        if (r.empty()) return *this;
        if (empty()) return r;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    Rect intersected(const Rect& r) const {
        Rect i{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
               std::min(bottom, r.bottom)};
        return i.empty() ? Rect{} : i;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace plat
