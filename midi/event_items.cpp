// SPDX-License-Identifier: MIT
// The song's lists: lookups by tick, ownership and the stable sort by tick.
#include "midi/event_items.h"

#include <algorithm>
#include <cstdint>

#include "midi/event_item_track.h"
#include "midi/tick_keys.h"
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
    if (item == nullptr || item->Owner.number_ != ownerNumber_)
        throw plat::Error("an owning event list only takes items it made itself");
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
}

void TMidiEventItems::Drop(TMidiEventItemStanderd* item) {
    if (item == nullptr) return;
    for (auto it = needsDestroy_.rbegin(); it != needsDestroy_.rend(); ++it)
        if (*it == item) {
            needsDestroy_.erase(std::next(it).base());
            break;
        }
    const std::size_t size = item->arenaUnits_ * kItemAlign;
    item->~TMidiEventItemStanderd();
    arena_.Unallocate(item, size);
}

void TMidiEventItems::Clear() {
    for (TMidiEventItemStanderd* item : needsDestroy_) item->~TMidiEventItemStanderd();
    needsDestroy_.clear();
    items_.clear();
    arena_.Reset();
}

void TMidiEventItems::SortByTime() {
    const std::size_t n = items_.size();
    // Key: the tick (made unsigned so that negative ticks order first) above the position,
    // which makes the order of equal ticks the order they have now.
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        TMidiEventItemStanderd* item = items_[i];
        item->Index = static_cast<std::int32_t>(i);
        keys[i] = TickKey(item->Tick, i);
    }
    if (!MergeRuns(keys)) return;  // already in order
    std::vector<TMidiEventItemStanderd*> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = items_[KeyPosition(keys[i])];
    items_.swap(sorted);
}

TMidiEventItemTrack* TMidiEventItemTracks::Tracks(int index) const {
    return static_cast<TMidiEventItemTrack*>(Items(index));
}

}  // namespace midi
