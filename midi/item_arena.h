// ItemArena: bump allocation for the items of one owning list, so that a song of millions of
// events costs one block per many thousand items instead of one heap block per item. The
// arena only hands out memory; the owning list runs the destructors that matter.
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

private:
    struct Block {
        std::byte* data;
        std::size_t size;
    };
    void grow(std::size_t size);
    static void freeBlock(const Block& b);

    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // the block being filled
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace midi
