// The song's lists: lookups by tick, ownership and the stable sort by tick.
#include "midi/event_items.h"

#include <algorithm>
#include <cstdint>

#include "midi/event_item_track.h"
#include "platform/error.h"

namespace midi {

TMidiEventItemStanderd* TMidiEventExclusiveItems::ItemAtTick(int tick) const {
    if (items_.empty()) return nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Tick >= tick) return i == 0 ? items_[0] : items_[i - 1];
    return items_.back();
}

TMidiEventItemStanderd* TMidiEventExclusiveItems::ItemBeforeTick(int tick) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Tick >= tick) return i == 0 ? nullptr : items_[i - 1];
    return items_.empty() ? nullptr : items_.back();
}

int TMidiEventItems::Add(TMidiEventItemStanderd* item) {
    if (item == nullptr || item->Owner != this)
        throw plat::Error("an owning event list only takes items it made itself");
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
}

void TMidiEventItems::Clear() {
    for (TMidiEventItemStanderd* item : items_) item->~TMidiEventItemStanderd();
    items_.clear();
    arena_.Reset();
}

namespace {

// Sorts 64-bit keys by merging the ascending runs already present: a freshly read song is one
// run per track, and a sorted song with beat items appended is two.
bool mergeRuns(std::vector<std::uint64_t>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < n; ++i)
        if (keys[i] < keys[i - 1]) bounds.push_back(i);
    if (bounds.size() == 1) return false;
    bounds.push_back(n);
    std::vector<std::uint64_t> buffer(n);
    std::vector<std::uint64_t>* src = &keys;
    std::vector<std::uint64_t>* dst = &buffer;
    while (bounds.size() > 2) {
        std::vector<std::size_t> next{0};
        std::size_t r = 0;
        for (; r + 2 < bounds.size(); r += 2) {
            std::merge(src->begin() + bounds[r], src->begin() + bounds[r + 1],
                       src->begin() + bounds[r + 1], src->begin() + bounds[r + 2],
                       dst->begin() + bounds[r]);
            next.push_back(bounds[r + 2]);
        }
        if (r + 1 < bounds.size()) {  // odd run out: carried over unchanged
            std::copy(src->begin() + bounds[r], src->begin() + bounds[r + 1],
                      dst->begin() + bounds[r]);
            next.push_back(bounds[r + 1]);
        }
        std::swap(src, dst);
        bounds.swap(next);
    }
    if (src != &keys) keys.swap(*src);
    return true;
}

}  // namespace

void TMidiEventItems::SortByTime() {
    const std::size_t n = items_.size();
    // Key: the tick (made unsigned so that negative ticks order first) above the position,
    // which makes the order of equal ticks the order they have now.
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        TMidiEventItemStanderd* item = items_[i];
        item->Index = static_cast<std::int32_t>(i);
        keys[i] = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(item->Tick) ^ 0x80000000u)
                   << 32) |
                  i;
    }
    if (!mergeRuns(keys)) return;  // already in order
    std::vector<TMidiEventItemStanderd*> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = items_[keys[i] & 0xFFFFFFFFu];
    items_.swap(sorted);
}

TMidiEventItemTrack* TMidiEventItemTracks::Tracks(int index) const {
    return static_cast<TMidiEventItemTrack*>(Items(index));
}

}  // namespace midi
