// SPDX-License-Identifier: MIT
// The table of owning lists by number.
#include "midi/item_owner.h"

#include <atomic>
#include <mutex>

#include "midi/event_items.h"
#include "platform/error.h"

namespace midi {

namespace {

constexpr std::uint32_t kNumbers = 1u << 16;
// Zero-filled until used: the untouched part costs no memory.
std::atomic<TMidiEventItems*> owners[kNumbers];
std::mutex numbersMutex;
std::uint32_t nextNumber = 1;  // numbers are handed out in turn, so a freed one is reused late

}  // namespace

ItemOwner::ItemOwner(const TMidiEventItems* list) : number_(list ? list->OwnerNumber() : 0) {}

ItemOwner::operator TMidiEventItems*() const {
    return owners[number_].load(std::memory_order_acquire);
}

std::uint16_t TakeOwnerNumber(TMidiEventItems* list) {
    std::lock_guard lock(numbersMutex);
    for (std::uint32_t tried = 1; tried < kNumbers; ++tried) {
        const std::uint32_t n = nextNumber;
        nextNumber = n + 1 == kNumbers ? 1 : n + 1;
        if (owners[n].load(std::memory_order_relaxed) == nullptr) {
            owners[n].store(list, std::memory_order_release);
            return static_cast<std::uint16_t>(n);
        }
    }
    throw plat::Error("too many event lists at once (65535)");
}

void ReturnOwnerNumber(std::uint16_t number) {
    if (number == 0) return;
    std::lock_guard lock(numbersMutex);
    owners[number].store(nullptr, std::memory_order_release);
}

}  // namespace midi
