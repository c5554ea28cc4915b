// Mistakes in a page line that the interpreter does not report but acts on in its own way:
// dotted commands written out of the order in which they work, and end or endcl standing
// where the game does not look for them.
#pragma once
#include <string>
#include <vector>

namespace check {

// Messages (UTF-8) for one page line (Shift-JIS), empty when it is well formed.
std::vector<std::string> lineOrderProblems(const std::string& line);

// The line as it stands when the interpreter comes to endcl and end: every command that is
// tested before them taken out the way the interpreter takes it out. Empty when a dotted
// command has no "." after it (the interpreter stops there with an error).
std::string lineBeforeEnd(const std::string& line, bool& stopped);

}  // namespace check
