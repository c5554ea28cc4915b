// SPDX-License-Identifier: MIT
// ItemOwner: the owning list an event item belongs to, held in two bytes. Every owning list
// takes a number of its own for as long as it lives; an item keeps that number instead of a
// pointer, which is a fifth of a channel event's size. It reads and is assigned like the
// pointer it stands for: `item->Owner = &events`, `item->Owner->Player`.
#pragma once
#include <cstdint>

namespace midi {

class TMidiEventItems;

class ItemOwner {
  public:
    ItemOwner() = default;
    ItemOwner(const TMidiEventItems* list);  // NOLINT(google-explicit-constructor)
    operator TMidiEventItems*() const;       // NOLINT(google-explicit-constructor)
    TMidiEventItems* operator->() const { return static_cast<TMidiEventItems*>(*this); }

  private:
    friend class TMidiEventItems;
    std::uint16_t number_ = 0;  // 0: no list
};

// The numbers of the owning lists: taken when a list is made (fails when 65535 lists live at
// once), given back when it is destroyed. A lookup is safe from any thread.
std::uint16_t TakeOwnerNumber(TMidiEventItems* list);
void ReturnOwnerNumber(std::uint16_t number);

}  // namespace midi
