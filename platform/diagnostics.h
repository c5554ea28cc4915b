// SPDX-License-Identifier: MIT
// Messages for the user on standard error. Each starts with the name of the program that prints
// it ("velmora-midi: ..."), as every Unix tool's do; a progress line that rewrites itself on a
// terminal is wiped first, so that a message from any thread stands on a line of its own.
#pragma once
#include <string>

namespace plat {

// The name the program was started by, without its folder.
const char* programName();

// "PROGRAM: MESSAGE" and a line break on standard error.
void diagnostic(const std::string& message);

// Whether a progress line (no line break, rewritten with a carriage return) is on the terminal
// now; the next diagnostic wipes it, and its owner writes it again.
void setProgressLineShown(bool shown);

}  // namespace plat
