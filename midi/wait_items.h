// SPDX-License-Identifier: MIT
// TMidiWaitItems: the system-exclusive patterns that give a message a kind of its own and a
// pause after it is sent (device resets, display messages).
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "midi/list_int_items.h"

namespace midi {

struct TMidiWaitItem {
    std::int32_t Wait = 0;
    TListIntItems Bytes;
    std::uint8_t Kind = 0;
};

class TMidiWaitItems {
public:
    // Adds a pattern from hexadecimal digit pairs ("f04110..."); a pair that is not hexadecimal
    // ends the pattern there and leaves its kind and pause at 0.
    TMidiWaitItem& AddPattern(std::string_view hex, std::uint8_t kind, std::int32_t wait);
    const TMidiWaitItem& Items(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TMidiWaitItem>> items_;
};

}  // namespace midi
