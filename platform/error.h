// SPDX-License-Identifier: MIT
// The platform's error: what a failed load, a missing resource or a bad number raises.
// The event loop reports it in the error box and the game goes on.
#pragma once
#include <stdexcept>
#include <string>

namespace plat {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A resource of the given type and name is not built into the program.
class ResourceNotFound : public Error {
public:
    using Error::Error;
};

// A string that should hold a decimal integer does not.
class ConvertError : public Error {
public:
    using Error::Error;
};

}  // namespace plat
