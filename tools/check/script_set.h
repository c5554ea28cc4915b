// SPDX-License-Identifier: MIT
// The scripts the game would use when run in the current folder: the built-in texts, each
// replaced by text/NAME.txt when that file exists, and the loose texts that add new names.
#pragma once
#include <string>
#include <vector>

namespace check {

struct ScriptSource {
    std::string name;   // as the game forms it: lower case, e.g. "ppl21"
    std::string shown;  // how findings name it: "ppl21", or "text/ppl21.txt" for a loose file
    bool loose = false;
    std::string bytes;  // as the game reads them
};

struct ScriptSet {
    std::vector<ScriptSource> scripts;  // sorted by name
    // Loose files the game never reads, with the reason (e.g. a name in capitals).
    std::vector<std::pair<std::string, std::string>> unused;
    const ScriptSource* find(const std::string& name) const;
};

// Reads the set from the current folder. Throws plat::Error when a loose file cannot be read.
ScriptSet loadScriptSet();

// True for the narration texts, "story" followed by a number.
bool isNarration(const std::string& name);

}  // namespace check
