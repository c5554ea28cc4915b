// SPDX-License-Identifier: MIT
// Taking a fuzz input apart: leading bytes choose the state, the rest is the file's text.
#pragma once
#include <cstddef>
#include <span>
#include <string>

namespace fuzzing {

class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> data) : data_(data) {}
    // The next byte, or 0 once the input is used up.
    unsigned char byte() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    signed char signedByte() { return static_cast<signed char>(byte()); }
    std::string take(std::size_t n) {
        n = std::min(n, data_.size() - pos_);
        std::string s(reinterpret_cast<const char*>(data_.data()) + pos_, n);
        pos_ += n;
        return s;
    }
    std::string rest() { return take(data_.size() - pos_); }

private:
    std::span<const unsigned char> data_;
    std::size_t pos_ = 0;
};

}  // namespace fuzzing
