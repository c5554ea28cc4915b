// SPDX-License-Identifier: MIT
// Mistakes in a page line that the interpreter does not report but acts on in its own way:
// dotted commands written out of the order in which they work, and end or endcl standing
// where the game does not look for them.
#pragma once
#include <string>
#include <vector>

#include "script/line_plan.h"

namespace check {

// Messages (UTF-8) for one page line (Shift-JIS) and the interpreter's plan of it, empty when
// the line is well formed.
std::vector<std::string> lineOrderProblems(const std::string& line, const script::LinePlan& plan);

}  // namespace check
