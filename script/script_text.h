// SPDX-License-Identifier: MIT
// Loading a script text into the line buffer, shared by messagestart and the interpreter, and
// the wording of script errors.
#pragma once
#include <string>

class TForm1;

namespace script {

// The bytes of script `name`: the loose file text/NAME.txt when it exists, otherwise the
// built-in text of that name (any case). Throws plat::Error when there is neither.
std::string scriptBytes(const std::string& name);

// Loads the script named by `mesname` into `Memo1`, sets `mesloaded` and moves `mesline` to
// the line of the last matching page header (unchanged when none matches). Errors name the
// script and, for a broken header, its line.
void loadScript(TForm1& form);

// "script NAME, line N "TEXT": WHAT", in UTF-8 for the error box; `lineNo` 0 leaves the line out.
std::string scriptError(const std::string& name, int lineNo, const std::string& lineText,
                        const std::string& what);

}  // namespace script
