// ItemArena: bump allocation for the items of one owning list, so that a song of millions of
// events costs one heap block per few thousand items instead of one per item. The arena only
// hands out memory; the owning list runs the destructors.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace midi {

class ItemArena {
public:
    void* Allocate(std::size_t size, std::size_t align) {
        std::size_t at = (used_ + align - 1) & ~(align - 1);
        if (blocks_.empty() || at + size > blockSize_) {
            grow(size);
            at = 0;
        }
        used_ = at + size;
        return blocks_.back().get() + at;
    }
    // Gives back every block but the largest, kept for the next song.
    void Reset() {
        if (blocks_.size() > 1) {
            auto last = std::move(blocks_.back());
            blocks_.clear();
            blocks_.push_back(std::move(last));
        }
        reserved_ = blocks_.empty() ? 0 : blockSize_;
        used_ = 0;
    }
    void Release() {
        blocks_.clear();
        used_ = 0;
        blockSize_ = 0;
        reserved_ = 0;
    }
    std::size_t BytesReserved() const { return reserved_; }

private:
    void grow(std::size_t size) {
        // Blocks double from 16 KiB up to 4 MiB: small songs stay small, large ones waste little.
        std::size_t next = blockSize_ == 0 ? 16384 : std::min<std::size_t>(blockSize_ * 2, 4 << 20);
        if (next < size) next = size;
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(next));
        blockSize_ = next;
        reserved_ += next;
    }

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace midi
