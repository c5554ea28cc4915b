// SPDX-License-Identifier: MIT
// TListIntItems: an owning list of 32-bit integers (message bytes, display dots, patterns,
// device handles), stored flat so that a byte costs four bytes and no object.
#pragma once
#include <cstdint>
#include <vector>

#include "midi/list_error.h"

namespace midi {

class TListIntItems {
public:
    int Add(std::int32_t value) {
        values_.push_back(value);
        return static_cast<int>(values_.size()) - 1;
    }
    std::int32_t Values(int index) const {
        check(index);
        return values_[static_cast<std::size_t>(index)];
    }
    void SetValue(int index, std::int32_t value) {
        check(index);
        values_[static_cast<std::size_t>(index)] = value;
    }
    void Delete(int index) {
        check(index);
        values_.erase(values_.begin() + index);
    }
    // Position of `value`, or -1.
    int IndexOf(std::int32_t value) const;
    void Clear() { values_.clear(); }
    int Count() const { return static_cast<int>(values_.size()); }
    void Reserve(int n) { values_.reserve(static_cast<std::size_t>(n)); }

    // Unchecked view for code that has already bounded its positions.
    const std::vector<std::int32_t>& Raw() const { return values_; }
    std::vector<std::int32_t>& Raw() { return values_; }

    bool operator==(const TListIntItems&) const = default;

private:
    void check(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) throw EListError(index);
    }
    std::vector<std::int32_t> values_;
};

inline int TListIntItems::IndexOf(std::int32_t value) const {
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace midi
