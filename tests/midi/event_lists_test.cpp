// SPDX-License-Identifier: MIT
// The song's lists: lookups by tick, the stable sort, ownership, integer lists.
#include <gtest/gtest.h>

#include "midi/event_item_meta.h"
#include "midi/event_items.h"
#include "midi/list_int_items.h"

using namespace midi;

namespace {

// Gives each test an owning list and a list that only refers to the same items. Because `at`
// appends to both, an item's position in `side` is the order of the `at` calls, not of the ticks.
// `side` is declared last and so destroyed first, while the items it points to still exist.
struct Lists {
    TMidiEventItems owner;
    TMidiEventExclusiveItems side;
    TMidiEventItemStanderd* at(int tick) {
        auto* item = owner.Create<TMidiEventItemLong>();
        item->Tick = tick;
        owner.Add(item);
        side.Add(item);
        return item;
    }
};

}  // namespace

TEST(EventLists, ItemAtTickGivesTheItemInEffect) {
    Lists l;
    auto* t0 = l.at(0);
    auto* t960 = l.at(960);
    // The lookup finds the first item whose tick is at or after the one asked for and gives the
    // item before it. So 960 stops at t960 and gives t0, while 961 finds no such item and gives
    // the last one. At 0 and -5 the search stops at position 0, which has nothing before it, so
    // the first item is given.
    const struct {
        int tick;
        TMidiEventItemStanderd* want;
    } cases[] = {{0, t0}, {-5, t0}, {959, t0}, {960, t0}, {961, t960}, {5000, t960}};
    for (const auto& c : cases) EXPECT_EQ(l.side.ItemAtTick(c.tick), c.want) << c.tick;
}

TEST(EventLists, ItemAtTickWithOneItemAtZeroAlwaysGivesIt) {
    Lists l;
    auto* only = l.at(0);
    for (int tick : {-1, 0, 1, 100000}) EXPECT_EQ(l.side.ItemAtTick(tick), only);
}

TEST(EventLists, ItemBeforeTick) {
    Lists l;
    auto* a = l.at(480);
    auto* b = l.at(960);
    EXPECT_EQ(l.side.ItemBeforeTick(0), nullptr);
    // Unlike ItemAtTick, this lookup does not fall back to the first item: the tick must be
    // strictly lower, so 480 gives none and 481 gives `a`.
    EXPECT_EQ(l.side.ItemBeforeTick(480), nullptr);
    EXPECT_EQ(l.side.ItemBeforeTick(481), a);
    EXPECT_EQ(l.side.ItemBeforeTick(960), a);
    EXPECT_EQ(l.side.ItemBeforeTick(2000), b);
}

TEST(EventLists, LookupsOnAnEmptyListGiveNone) {
    TMidiEventExclusiveItems empty;
    EXPECT_EQ(empty.ItemAtTick(0), nullptr);
    EXPECT_EQ(empty.ItemBeforeTick(100), nullptr);
}

TEST(EventLists, UnsortedSideListIsScannedInItsOwnOrder) {
    // Tempo events of two tracks: reading order is not tick order.
    Lists l;
    auto* a = l.at(960);
    // Going by tick alone, this item would be the one in effect at 500.
    l.at(0);
    // The first item at or after 500 is at position 0, so the answer is that first item.
    EXPECT_EQ(l.side.ItemAtTick(500), a);
}

TEST(EventLists, SortByTimeIsStableAndNumbersPositionsFirst) {
    TMidiEventItems list;
    std::vector<TMidiEventItemStanderd*> made;
    for (int tick : {5, 3, 5, 1, 3, 5, -2}) {
        auto* item = list.Create<TMidiEventItemLong>();
        item->Tick = tick;
        list.Add(item);
        made.push_back(item);
    }
    list.SortByTime();
    // Sorted, the ticks are -2, 1, 3, 3, 5, 5, 5. The equal ones keep the order they were added
    // in: positions 1 and 4 for tick 3, then 0, 2 and 5 for tick 5.
    const std::vector<TMidiEventItemStanderd*> want{made[6], made[3], made[1], made[4],
                                                    made[0], made[2], made[5]};
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i], want[static_cast<size_t>(i)]) << i;
    // Index is the position before the sort.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->Index, i);
}

TEST(EventLists, SortByTimeOnEqualTicksKeepsOrder) {
    TMidiEventItems list;
    for (int i = 0; i < 5; ++i) {
        auto* item = list.Create<TMidiEventItemLong>();
        item->Tick = 7;
        // Time serves as a tag for the order of creation; the sort compares Tick and leaves it
        // alone.
        item->Time = i;
        list.Add(item);
    }
    list.SortByTime();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i]->Time, i);
        EXPECT_EQ(list[i]->Index, i);
    }
}

TEST(EventLists, SortByTimeMergesManyRuns) {
    // Runs of different lengths, like tracks of a song; the result must equal a stable sort.
    TMidiEventItems list;
    std::vector<std::pair<int, int>> want;  // (tick, original position)
    // A fixed seed gives the same ticks on every run of the test.
    unsigned seed = 7;
    int pos = 0;
    for (int run = 0; run < 13; ++run) {
        // Each run starts again at tick 0, so the runs overlap and the sort has to interleave
        // them.
        int tick = 0;
        for (int k = 0; k < 40 + run * 17; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Steps of 0 to 4 make equal ticks common, both inside a run and between runs.
            tick += static_cast<int>((seed >> 16) % 5);
            auto* item = list.Create<TMidiEventItemLong>();
            item->Tick = tick;
            list.Add(item);
            want.emplace_back(tick, pos++);
        }
    }
    std::stable_sort(want.begin(), want.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    list.SortByTime();
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list[i]->Tick, want[static_cast<size_t>(i)].first);
        // Index holds the position before the sort, so this also checks the order among equal
        // ticks.
        ASSERT_EQ(list[i]->Index, want[static_cast<size_t>(i)].second);
    }
}

TEST(EventLists, AccessPastTheEndRaisesTheListError) {
    TMidiEventItems list;
    list.Add(list.Create<TMidiEventItemLong>());
    EXPECT_NO_THROW(list.Items(0));
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    TListIntItems ints;
    ints.Add(4);
    EXPECT_THROW(ints.Values(1), EListError);
    try {
        ints.Values(1);
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
}

TEST(EventLists, OwningListTakesOnlyItsOwnItems) {
    TMidiEventItems a, b;
    auto* item = a.Create<TMidiEventItemLong>();
    EXPECT_THROW(b.Add(item), plat::Error);
    // The refused Add leaves the item with the list that created it, which can still take it.
    a.Add(item);
}

namespace {
// Constructions minus destructions: an item never freed leaves it too high, one freed twice too
// low.
int liveTrackers = 0;
struct Tracker : TMidiEventItemLong {
    Tracker() { ++liveTrackers; }
    ~Tracker() override { --liveTrackers; }
};
}  // namespace

TEST(EventLists, ClearAndDestructionFreeEveryOwnedItemOnce) {
    {
        TMidiEventItems owner;
        TMidiEventExclusiveItems side;
        for (int i = 0; i < 1000; ++i) {
            auto* t = owner.Create<Tracker>();
            t->Bytes.Add(i);
            owner.Add(t);
            if (i % 3 == 0) side.Add(t);
        }
        // An item created but never added is freed by Drop, so the count goes to 1001 and back.
        owner.Drop(owner.Create<Tracker>());
        EXPECT_EQ(liveTrackers, 1000);
        side.Clear();  // refers only: frees nothing
        EXPECT_EQ(liveTrackers, 1000);
        owner.Clear();
        EXPECT_EQ(liveTrackers, 0);
        EXPECT_EQ(owner.Count(), 0);
        // The list can be used again after Clear; this item is left for the destructor to free.
        owner.Add(owner.Create<Tracker>());
        EXPECT_EQ(liveTrackers, 1);
    }
    EXPECT_EQ(liveTrackers, 0);
}

TEST(ListIntItems, DeleteMovesLaterEntriesDown) {
    TListIntItems list;
    for (int v : {10, 20, 30, 40}) list.Add(v);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Values(0), 10);
    EXPECT_EQ(list.Values(1), 30);
    EXPECT_EQ(list.Values(2), 40);
    EXPECT_THROW(list.Delete(3), EListError);
    // Add returns the new entry's position. Getting 3 also shows that the failed Delete removed
    // nothing.
    EXPECT_EQ(list.Add(-7), 3);
    EXPECT_EQ(list.IndexOf(-7), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
