// SPDX-License-Identifier: MIT
// The song reader's cursor: every read is checked against the end of the data.
#include "midi/midi_file_stream.h"

namespace midi {

void TMidiFileStream::throwPastEnd(std::size_t wanted) const {
    throw EMidiEndOfData("unexpected end of data at offset " + std::to_string(pos_) + " (" +
                         std::to_string(wanted) + " byte(s) wanted, " +
                         std::to_string(data_.size() - pos_) + " left)");
}

std::int32_t TMidiFileStream::ReadVarLen() {
    // A well-formed number has at most four bytes, but damaged files hold longer ones that other
    // readers take as they come; so any length is read (never past the data), and the value
    // keeps its low 32 bits, wrapping as the tick sums it is added to do.
    std::uint32_t value = 0;
    for (;;) {
        const std::uint8_t b = ReadByte();
        value = (value << 7) | (b & 0x7Fu);
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
}

bool TMidiFileStream::SkipIfThere(std::int64_t n) {
    if (n <= 0 || static_cast<std::uint64_t>(n) > data_.size() - pos_) return false;
    pos_ += static_cast<std::size_t>(n);
    Remaining -= static_cast<std::int32_t>(n);
    return true;
}

void TMidiFileStream::SkipRestOfChunk() { SkipIfThere(Remaining); }

std::int32_t TMidiFileStream::ReadNumber(int n) {
    if (n < 0 || static_cast<std::size_t>(n) > data_.size() - pos_) throwPastEnd(n < 0 ? 0 : n);
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) value = (value << 8) | data_[pos_++];
    Remaining -= n;
    return static_cast<std::int32_t>(value);
}

std::string TMidiFileStream::ReadChars(int n) {
    if (n < 0 || static_cast<std::size_t>(n) > data_.size() - pos_) throwPastEnd(n < 0 ? 0 : n);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    Remaining -= n;
    return s;
}

void TMidiFileStream::ReadBytesInto(std::int32_t n, std::vector<std::int32_t>& out) {
    if (n < 0 || static_cast<std::size_t>(n) > data_.size() - pos_)
        throwPastEnd(n < 0 ? 0 : static_cast<std::size_t>(n));
    out.insert(out.end(), data_.begin() + static_cast<std::ptrdiff_t>(pos_),
               data_.begin() + static_cast<std::ptrdiff_t>(pos_) + n);
    pos_ += static_cast<std::size_t>(n);
    Remaining -= n;
}

}  // namespace midi
