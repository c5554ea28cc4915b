// SPDX-License-Identifier: MIT
// ItemArena: bump allocation for the items of one owning list, so that a song of millions of
// events costs one block per many thousand items instead of one heap block per item. The
// arena only hands out memory; the owning list runs the destructors that matter. What was
// allocated one after the other lies one after the other, so the arena can be walked in the
// order of making (see Cursor).
#pragma once
#include <cstddef>
#include <vector>

namespace midi {

class ItemArena {
  public:
    ItemArena() = default;
    ~ItemArena() { Release(); }
    ItemArena(const ItemArena&) = delete;
    ItemArena& operator=(const ItemArena&) = delete;

    void* Allocate(std::size_t size, std::size_t align) {
        std::size_t at = (used_ + align - 1) & ~(align - 1);
        if (blocks_.empty() || at + size > blocks_[current_].size) {
            grow(size);
            at = 0;
        }
        used_ = at + size;
        return blocks_[current_].data + at;
    }
    // Takes back the last allocation, when `p` of `size` bytes is it.
    void Unallocate(const void* p, std::size_t size) {
        if (!blocks_.empty() && used_ >= size &&
            static_cast<const std::byte*>(p) == blocks_[current_].data + used_ - size)
            used_ -= size;
    }
    // Makes every block free for reuse; the memory stays reserved until Release().
    void Reset();
    void Release();
    std::size_t BytesReserved() const { return reserved_; }
    // Bytes of the blocks filled so far (the current one counted whole).
    std::size_t BytesInUse() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i <= current_ && i < blocks_.size(); ++i) n += blocks_[i].size;
        return n;
    }

    // A place in the arena for walking it: allocations of one alignment, made one after the
    // other, follow one another from block to block.
    struct Cursor {
        std::size_t block = 0;
        std::byte* at = nullptr;
    };
    // The cursor at `p`, which must be an allocation of this arena.
    Cursor CursorAt(const void* p) const;
    // Moves the cursor past the allocation of `size` bytes it stands on.
    void Advance(Cursor& c, std::size_t size) const {
        c.at += size;
        while (c.block < current_ && c.at == blocks_[c.block].data + blocks_[c.block].used) {
            ++c.block;
            c.at = blocks_[c.block].data;
        }
    }

  private:
    struct Block {
        std::byte* data;
        std::size_t size;
        std::size_t used;  // where its last allocation ends, once the arena moved past it
    };
    void grow(std::size_t size);
    static void freeBlock(const Block& b);

    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // the block being filled
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace midi
