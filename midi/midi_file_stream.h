// SPDX-License-Identifier: MIT
// TMidiFileStream: the bounds-checked cursor the song reader takes every byte through. A read
// past the end of the data raises EMidiEndOfData naming the offset; `Remaining` counts down the
// bytes of the current chunk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/list_error.h"

namespace midi {

class TMidiFileStream {
  public:
    TMidiFileStream() = default;
    explicit TMidiFileStream(std::vector<unsigned char> data) : data_(std::move(data)) {}

    void LoadFromMemory(std::vector<unsigned char> data) {
        data_ = std::move(data);
        pos_ = 0;
        Remaining = 0;
    }
    // Gives the data's memory back once everything is read.
    void Release() {
        data_ = {};
        pos_ = 0;
    }

    std::int32_t Remaining = 0;

    std::uint8_t ReadByte() {
        if (pos_ >= data_.size()) throwPastEnd(1);
        --Remaining;
        return data_[pos_++];
    }
    std::int32_t ReadVarLen();
    // The next n bytes, big-endian (n at most 4).
    std::int32_t ReadNumber(int n);
    std::string ReadChars(int n);
    // Appends the next n bytes to `out` as 32-bit values; fails before reading when fewer than n
    // bytes are left in the data.
    void ReadBytesInto(std::int32_t n, std::vector<std::int32_t>& out);

    void SetRemaining(std::int32_t n) { Remaining = n; }
    // Moves past the bytes left in the current chunk, when the chunk ends inside the data; a
    // chunk that claims more bytes than the data holds leaves the position as it is.
    void SkipRestOfChunk();
    // Moves past n bytes when the data holds them; otherwise leaves the position as it is.
    bool SkipIfThere(std::int64_t n);
    bool ChunkDone() const { return Remaining <= 0; }
    void UnreadByte() {
        if (pos_ > 0) {
            --pos_;
            ++Remaining;
        }
    }

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return data_.size(); }
    bool AtEnd() const { return pos_ >= data_.size(); }

  private:
    [[noreturn]] void throwPastEnd(std::size_t wanted) const;

    std::vector<unsigned char> data_;
    std::size_t pos_ = 0;
};

}  // namespace midi
