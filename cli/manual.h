// SPDX-License-Identifier: MIT
// A program's manual page, in roff (man macros), from its table.
#pragma once
#include <string>

#include "cli/options.h"

namespace cli {

std::string manualPage(const Program& program);

}  // namespace cli
