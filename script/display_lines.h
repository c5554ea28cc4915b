// SPDX-License-Identifier: MIT
// What is left of a script line after its commands, cut into the eight display lines of a page.
#pragma once
#include <array>
#include <string>

namespace script {

using DisplayLines = std::array<std::string, 8>;

// Splits at "kg0" into at most eight lines (text after an eighth "kg0" is dropped). Every line
// after the first one holding "「" starts with two spaces, empty ones included, so a quoted
// speech stays indented under its opening bracket.
DisplayLines splitDisplayLines(std::string remaining);

// The lines joined by CR LF (always seven separators).
std::string joinDisplayLines(const DisplayLines& lines);

}  // namespace script
