// SPDX-License-Identifier: MIT
// The base event item: common fields and the default (do-nothing) operations.
#include "midi/event_item.h"

#include "midi/event_items.h"
#include "platform/error.h"

namespace midi {

// Fallback behaviour for event items: a copy of the common fields, a read that takes nothing from
// the stream, and the way through the owning list to its player.
void TMidiEventItemStanderd::Assign(const TMidiEventItemStanderd& source) { AssignBase(source); }

bool TMidiEventItemStanderd::ReadFromStream(TMidiFileStream&, int, int track) {
    Track = track;
    return false;
}

TMidiPlayV& TMidiEventItemStanderd::Player() const {
    TMidiEventItems* list = Owner;
    if (list == nullptr || list->Player == nullptr)
        throw plat::Error("event item belongs to no player");
    return *list->Player;
}

std::string HexByte(std::int32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    // The mask keeps the low eight bits, so -1 gives "FF" and 0x1F0 gives "F0".
    const unsigned v = static_cast<unsigned>(value) & 0xFFu;
    return std::string{digits[v >> 4], digits[v & 15]};
}

}  // namespace midi
