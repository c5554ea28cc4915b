// SPDX-License-Identifier: MIT
// What a piece of work refused with: the message of the plat::Error it threw, or "" if none.
#pragma once
#include <functional>
#include <string>

#include "platform/error.h"

namespace testsupport {

inline std::string errorText(const std::function<void()>& work) {
    try {
        work();
    } catch (const plat::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace testsupport
