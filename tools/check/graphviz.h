// SPDX-License-Identifier: MIT
// Drawing a graph with Graphviz's dot, run as a child process without a shell: the file name
// goes to it as one argument, whatever it holds.
#pragma once
#include <string>

namespace check {

// The format `file` asks for by its ending: "svg", "png" or "pdf" (drawn by dot), "dot" for
// Graphviz's own text (written as it is); empty for any other ending.
std::string graphFormat(const std::string& file);

// True when a program named dot is on the PATH.
bool haveDot();

// Writes the graph `dotText` into `file` in the format its ending asks for. Throws
// std::runtime_error saying what went wrong: an ending dot cannot draw, dot missing, dot
// failing (with what it said), the file not written.
void drawGraph(const std::string& dotText, const std::string& file);

}  // namespace check
