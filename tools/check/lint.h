// SPDX-License-Identifier: MIT
// Checks of each script line: what the interpreter would fail on, what it would do other than
// the author meant, page headers, sections that run off their end, and whether the text fits.
#pragma once
#include <vector>

#include "tools/check/finding.h"
#include "tools/check/script_set.h"

namespace story {
class GameHost;
}

namespace check {

// Findings for one script, in line order.
std::vector<Finding> lintScript(story::GameHost& host, const ScriptSource& script);

// Findings for the whole set: every script, and loose files the game never reads.
std::vector<Finding> lintScripts(story::GameHost& host, const ScriptSet& set);

}  // namespace check
