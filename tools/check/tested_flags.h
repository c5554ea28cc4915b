// SPDX-License-Identifier: MIT
// The flags the scripts test: those a page_flag header or an if_flag line names.
#pragma once
#include <set>

#include "tools/check/script_set.h"

namespace story {
class GameHost;
}

namespace check {

// Split into lines as the game splits them (its line buffer, in `host`'s form). Headers and
// tests that cannot be read name no flag.
std::set<int> flagsTestedByScripts(story::GameHost& host, const ScriptSet& set);

}  // namespace check
