// SPDX-License-Identifier: MIT
// Every program's table, the game first.
#include "cli/programs.h"

namespace cli {

std::vector<const Program*> allPrograms() {
    return {&velmora(), &velmoraDrive(), &velmoraMidi(), &velmoraCheck(), &velmoraAssetgen()};
}

}  // namespace cli
