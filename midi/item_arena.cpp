// SPDX-License-Identifier: MIT
// The item arena's blocks: growing heap blocks, kept across songs.
#include "midi/item_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace midi {

namespace {
constexpr std::size_t kFirstBlock = 16 << 10;
constexpr std::size_t kLargestBlock = 32 << 20;
// Blocks from this size on are placed on the system's large pages where it offers them: a song
// of millions of items then costs a few hundred page faults instead of tens of thousands, which
// were a third of its whole load.
constexpr std::size_t kLargePage = 2 << 20;

void* allocateBlock(std::size_t size) {
    if (size < kLargePage) return std::malloc(size);
    void* p = std::aligned_alloc(kLargePage, (size + kLargePage - 1) / kLargePage * kLargePage);
    if (p != nullptr) ::madvise(p, size, MADV_HUGEPAGE);  // a hint; refused, nothing changes
    return p;
}
}  // namespace

void ItemArena::grow(std::size_t size) {
    if (!blocks_.empty()) blocks_[current_].used = used_;
    // Reuse a kept block that is large enough; one passed over stays empty.
    while (current_ + 1 < blocks_.size()) {
        ++current_;
        blocks_[current_].used = 0;
        if (blocks_[current_].size >= size) {
            used_ = 0;
            return;
        }
    }
    // Blocks double, so small songs stay small and large ones need few blocks.
    std::size_t next =
        blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
    next = std::max(next, size);
    void* p = allocateBlock(next);
    if (p == nullptr) throw std::bad_alloc();
    blocks_.push_back({static_cast<std::byte*>(p), next, 0});
    current_ = blocks_.size() - 1;
    reserved_ += next;
    used_ = 0;
}

ItemArena::Cursor ItemArena::CursorAt(const void* p) const {
    const auto* b = static_cast<const std::byte*>(p);
    for (std::size_t i = 0; i <= current_ && i < blocks_.size(); ++i)
        if (b >= blocks_[i].data && b < blocks_[i].data + blocks_[i].size)
            return {i, const_cast<std::byte*>(b)};
    return {};
}

void ItemArena::freeBlock(const Block& b) { std::free(b.data); }

void ItemArena::Reset() {
    // Every block is kept and filled again from the first: reloading a song of the same size
    // costs no new memory (a fresh block is zero-filled by the system page by page).
    current_ = 0;
    used_ = 0;
}

void ItemArena::Release() {
    for (const Block& b : blocks_) freeBlock(b);
    blocks_.clear();
    current_ = 0;
    used_ = 0;
    reserved_ = 0;
}

}  // namespace midi
