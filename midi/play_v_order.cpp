// SPDX-License-Identifier: MIT
// Putting a song in time order: each item's time in milliseconds (ComputeTimes), its position
// (Renumber), and the loader's single pass that does both while it fills the list.
#include <algorithm>
#include <cstdint>

#include "midi/event_kind.h"
#include "midi/midi_play_v.h"
#include "midi/tick_keys.h"

namespace midi {

namespace {

// Round half to even, exact for |x| < 2^51 in the default rounding mode, without a libm call.
inline double roundHalfEven(double x) {
    constexpr double magic = 6755399441055744.0;  // 1.5 * 2^52
    return x >= 0 ? (x + magic) - magic : (x - magic) + magic;
}

// The running state of ComputeTimes: milliseconds per tick as a 32-bit float, and the rounded
// time at the start of the current tempo segment.
struct SegmentClock {
    float factor;
    std::int64_t base = 0;
    std::int64_t baseTick = 0;
    std::int32_t division;

    explicit SegmentClock(std::int32_t div)
        : factor(static_cast<float>((1.0 / div) * 500000.0 / 1000.0)), division(div) {}

    std::int32_t TimeOf(TMidiEventItemStanderd* item) {
        const std::int64_t tick = item->Tick;
        if (item->Kind == kind::Tempo) {
            base += static_cast<std::int64_t>(
                roundHalfEven(static_cast<double>(tick - baseTick) * static_cast<double>(factor)));
            baseTick = tick;
            std::int32_t tempo;
            if (auto* t = dynamic_cast<TMidiEventItemTempo*>(item))
                tempo = t->Tempo;
            else if (auto* l = dynamic_cast<TMidiEventItemLong*>(item))
                tempo = l->DataNumber(0, 3);
            else
                tempo = 500000;
            factor = static_cast<float>(static_cast<double>(tempo) /
                                        (static_cast<double>(division) * 1000.0));
        }
        const std::int64_t t =
            base + static_cast<std::int64_t>(roundHalfEven(static_cast<double>(tick - baseTick) *
                                                           static_cast<double>(factor)));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(t));  // wraps like int32
    }
};

// One run of the merge: its next item, where that lies in the arena, and how many are left.
struct RunHead {
    std::uint64_t key;  // TickKey(tick, run number): equal ticks leave by reading order
    std::uint32_t left;
    ItemArena::Cursor at;
};

// Restores the min-heap order of `heap` below its top after the top changed.
void siftDown(std::vector<RunHead>& heap) {
    const std::size_t n = heap.size();
    std::size_t i = 0;
    const RunHead moving = heap[0];
    for (;;) {
        std::size_t c = 2 * i + 1;
        if (c >= n) break;
        if (c + 1 < n && heap[c + 1].key < heap[c].key) ++c;
        if (moving.key <= heap[c].key) break;
        heap[i] = heap[c];
        i = c;
    }
    heap[i] = moving;
}

}  // namespace

void TMidiPlayV::ComputeTimes() {
    SegmentClock clock(Division);
    const int n = Events.Count();
    for (int i = 0; i < n; ++i) Events[i]->Time = clock.TimeOf(Events[i]);
}

void TMidiPlayV::Renumber() {
    const int n = Events.Count();
    for (int i = 0; i < n; ++i) Events[i]->Index = i;
}

void TMidiPlayV::putInTimeOrder() {
    // The items lie in the arena in reading order: track after track, then the beat items, in
    // runs of ascending ticks. Merging the runs by (tick, run) is the stable tick order that
    // SortByTime, MakeBeatItems and SortByTime again give; the times and numbers are set on the
    // way, and the pointer list is written once, in its final order.
    std::size_t total = 0;
    std::vector<RunHead> heap;
    heap.reserve(readRuns_.size());
    for (std::size_t r = 0; r < readRuns_.size(); ++r) {
        const ReadRun& run = readRuns_[r];
        heap.push_back({TickKey(run.first->Tick, r), run.count, Events.CursorAt(run.first)});
        total += run.count;
    }
    std::make_heap(heap.begin(), heap.end(),
                   [](const RunHead& a, const RunHead& b) { return a.key > b.key; });
    std::vector<TMidiEventItemStanderd*>& items = Events.items_;
    items.clear();
    items.reserve(total);  // filled in order below: nothing to zero first
    SegmentClock clock(Division);
    for (std::size_t pos = 0; pos < total; ++pos) {
        RunHead& top = heap.front();
        TMidiEventItemStanderd* item = Events.At(top.at);
        item->Time = clock.TimeOf(item);
        item->Index = static_cast<std::int32_t>(pos);
        items.push_back(item);
        if (--top.left > 0) {
            Events.Advance(top.at);
            const TMidiEventItemStanderd* next = Events.At(top.at);
            top.key = TickKey(next->Tick, KeyPosition(top.key));
        } else {
            top = heap.back();
            heap.pop_back();
            if (heap.empty()) continue;
        }
        siftDown(heap);
    }
}

}  // namespace midi
