// SPDX-License-Identifier: MIT
// The command line of every Velmora program, one table each (see options.h).
#pragma once
#include <vector>

#include "cli/options.h"

namespace cli {

const Program& velmora();
const Program& velmoraDrive();
const Program& velmoraMidi();
const Program& velmoraCheck();
const Program& velmoraAssetgen();

// All of them, the game first: what the manual pages are made from.
std::vector<const Program*> allPrograms();

}  // namespace cli
