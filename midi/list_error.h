// SPDX-License-Identifier: MIT
// The errors the MIDI player unit raises: a list position out of range and a file it cannot read.
#pragma once
#include <cstddef>
#include <string>

#include "platform/error.h"

namespace midi {

// A position outside 0 .. count-1 of one of the player's lists.
class EListError : public plat::Error {
public:
    explicit EListError(std::ptrdiff_t index)
        : plat::Error("List index out of bounds (" + std::to_string(index) + ")") {}
};

// Bad or truncated input in a song file; the message names what is wrong and where.
class EMidiFileError : public plat::Error {
public:
    using plat::Error::Error;
};

// A read that ran into the end of the data.
class EMidiEndOfData : public EMidiFileError {
public:
    using EMidiFileError::EMidiFileError;
};

}  // namespace midi
