// SPDX-License-Identifier: MIT
// Joining changed rectangles: only where the join costs no more pixels than the two apart.
#include "platform/region.h"

#include <algorithm>
#include <limits>

namespace plat {

namespace {
long area(const Rect& r) { return static_cast<long>(r.width()) * r.height(); }
// What drawing `a` and `b` as one rectangle costs beyond drawing each: negative when they
// overlap more than the join adds.
long waste(const Rect& a, const Rect& b) { return area(a.united(b)) - area(a) - area(b); }
}  // namespace

void Region::add(const Rect& r) {
    if (r.empty()) return;
    for (const Rect& e : rects_)
        if (e.contains(r)) return;
    Rect joined = r;
    // A join can make another join worth it: go on until none is.
    for (bool again = true; again;) {
        again = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it)
            if (joined.contains(*it) || waste(joined, *it) <= 0) {
                joined = joined.united(*it);
                rects_.erase(it);
                again = true;
                break;
            }
    }
    rects_.push_back(joined);
    while (rects_.size() > kMaxRects) {
        std::size_t bi = 0, bj = 1;
        long best = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
                if (long w = waste(rects_[i], rects_[j]); w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
        const Rect both = rects_[bi].united(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<long>(bj));
        rects_.erase(rects_.begin() + static_cast<long>(bi));
        add(both);
    }
}

Rect Region::bounds() const {
    Rect b;
    for (const Rect& r : rects_) b = b.united(r);
    return b;
}

bool Region::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

Region Region::intersected(const Rect& clip) const {
    Region out;
    for (const Rect& r : rects_) out.add(r.intersected(clip));
    return out;
}

Region Region::scaled(int scale) const {
    Region out;
    for (const Rect& r : rects_)
        out.rects_.push_back({r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
    return out;
}

}  // namespace plat
