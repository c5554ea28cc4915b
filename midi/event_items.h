// SPDX-License-Identifier: MIT
// The lists of a song: TMidiEventExclusiveItems refers to items owned elsewhere;
// TMidiEventItems owns its items (made in its own arena) and sorts them by time;
// TMidiEventItemTracks owns the tracks.
#pragma once
#include <new>
#include <type_traits>
#include <vector>

#include "midi/event_item.h"
#include "midi/event_item_short.h"
#include "midi/item_arena.h"
#include "midi/list_error.h"

namespace midi {

class TMidiEventItemTrack;

// Non-owning list of items.
class TMidiEventExclusiveItems {
  public:
    TMidiEventExclusiveItems() = default;
    virtual ~TMidiEventExclusiveItems() = default;
    TMidiEventExclusiveItems(const TMidiEventExclusiveItems&) = delete;
    TMidiEventExclusiveItems& operator=(const TMidiEventExclusiveItems&) = delete;

    virtual int Add(TMidiEventItemStanderd* item) {
        items_.push_back(item);
        return static_cast<int>(items_.size()) - 1;
    }
    TMidiEventItemStanderd* Items(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) throw EListError(index);
        return items_[static_cast<std::size_t>(index)];
    }
    // Unchecked, for loops already bounded by Count().
    TMidiEventItemStanderd* operator[](int index) const {
        return items_[static_cast<std::size_t>(index)];
    }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    TMidiEventItemStanderd* Last() const { return Items(Count() - 1); }
    virtual void Clear() { items_.clear(); }
    void Reserve(std::size_t n) { items_.reserve(n); }
    std::size_t Capacity() const { return items_.capacity(); }

    // The item in effect at `tick`: the last one below it, or the first when none lies below.
    TMidiEventItemStanderd* ItemAtTick(int tick) const;
    // The last item below `tick`, or none.
    TMidiEventItemStanderd* ItemBeforeTick(int tick) const;

  protected:
    std::vector<TMidiEventItemStanderd*> items_;
};

// Channel-message items hold nothing that needs freeing, so the list can let the arena take
// them back without running their destructors: that is most of a song.
template <class T>
constexpr bool kPlainItem =
    std::is_same_v<T, TMidiEventItemShort> || std::is_same_v<T, TMidiEventItemNoteOn> ||
    std::is_same_v<T, TMidiEventItemNoteOff> || std::is_same_v<T, TMidiEventItemCtrlChange> ||
    std::is_same_v<T, TMidiEventItemProgramChange> || std::is_same_v<T, TMidiEventItemPitchBend>;

// Owning, time-ordered list of items. Items are made by Create<T>() in the list's arena and
// then either added (the list frees them on Clear) or handed back with Drop().
class TMidiEventItems : public TMidiEventExclusiveItems {
  public:
    TMidiEventItems() : ownerNumber_(TakeOwnerNumber(this)) {}
    explicit TMidiEventItems(TMidiPlayV* player) : TMidiEventItems() { Player = player; }
    ~TMidiEventItems() override {
        Clear();
        ReturnOwnerNumber(ownerNumber_);
    }

    TMidiPlayV* Player = nullptr;

    template <class T>
    T* Create() {
        static_assert(std::is_base_of_v<TMidiEventItemStanderd, T>);
        // One alignment for all items, so that they follow one another in the arena.
        static_assert(alignof(T) == kItemAlign && sizeof(T) % kItemAlign == 0);
        static_assert(sizeof(T) / kItemAlign <= 255, "an item's size must fit arenaUnits_");
        T* item = new (arena_.Allocate(sizeof(T), kItemAlign)) T();
        TMidiEventItemStanderd* base = item;
        base->Owner.number_ = ownerNumber_;
        base->arenaUnits_ = static_cast<std::uint8_t>(sizeof(T) / kItemAlign);
        if constexpr (!kPlainItem<T>) needsDestroy_.push_back(item);
        return item;
    }
    // Adds an item made by this list's Create().
    int Add(TMidiEventItemStanderd* item) override;
    // Destroys an item made by Create() that was never added (the last one made gives its
    // memory back).
    void Drop(TMidiEventItemStanderd* item);
    // This list's number, which its items keep as their Owner.
    std::uint16_t OwnerNumber() const { return ownerNumber_; }
    // Frees every item, first to last.
    void Clear() override;
    // Stable by tick: equal ticks keep their present order.
    void SortByTime();

    std::size_t ArenaBytes() const { return arena_.BytesInUse(); }
    void ReleaseMemory() {
        Clear();
        arena_.Release();
    }

    // For the loader, which walks the items of a freshly read song in the order they were made
    // and puts them in the list once, in time order.
    ItemArena::Cursor CursorAt(const TMidiEventItemStanderd* item) const {
        return arena_.CursorAt(item);
    }
    TMidiEventItemStanderd* At(const ItemArena::Cursor& c) const {
        return reinterpret_cast<TMidiEventItemStanderd*>(c.at);
    }
    void Advance(ItemArena::Cursor& c) const { arena_.Advance(c, At(c)->arenaUnits_ * kItemAlign); }

  private:
    friend class TMidiPlayV;  // the loader fills the pointer list of a freshly read song at once
    static constexpr std::size_t kItemAlign = alignof(TMidiEventItemStanderd);
    std::uint16_t ownerNumber_;
    ItemArena arena_;
    std::vector<TMidiEventItemStanderd*> needsDestroy_;  // in the order they were made
};

class TMidiEventItemTracks : public TMidiEventItems {
  public:
    TMidiEventItemTrack* Tracks(int index) const;
};

}  // namespace midi
