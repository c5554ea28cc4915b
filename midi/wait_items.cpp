// SPDX-License-Identifier: MIT
// Building the system-exclusive pattern table from its hexadecimal texts.
#include "midi/wait_items.h"

namespace midi {

namespace {
// Turns pairs of hexadecimal digits into byte patterns and keeps them in a list that checks its
// indexes.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

TMidiWaitItem& TMidiWaitItems::AddPattern(std::string_view hex, std::uint8_t kind,
                                          std::int32_t wait) {
    // Each item has its own allocation, so the returned reference stays valid while the list
    // grows.
    items_.push_back(std::make_unique<TMidiWaitItem>());
    TMidiWaitItem& item = *items_.back();
    // A lone last digit is ignored: "f04" adds only 240.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return item;
        item.Bytes.Add(hi * 16 + lo);
    }
    // Set last, so a pattern cut short by a bad pair keeps its defaults.
    item.Wait = wait;
    item.Kind = kind;
    return item;
}

const TMidiWaitItem& TMidiWaitItems::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *items_[static_cast<std::size_t>(index)];
}

}  // namespace midi
