// SPDX-License-Identifier: MIT
// Collecting the script texts through the game's own loader.
#include "tools/check/script_set.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "cli/i18n.h"
#include "platform/resources.h"
#include "script/script_text.h"

namespace check {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The pointer leads into scripts and holds only until that vector changes; null when no name
// matches exactly.
const ScriptSource* ScriptSet::find(const std::string& name) const {
    for (const auto& s : scripts)
        if (s.name == name) return &s;
    return nullptr;
}

bool isNarration(const std::string& name) {
    // "story2" passes, "story" and "story2a" do not. The length test is needed because all_of is
    // true for an empty range.
    if (name.rfind("story", 0) != 0 || name.size() == 5) return false;
    return std::all_of(name.begin() + 5, name.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

ScriptSet loadScriptSet() {
    namespace fs = std::filesystem;
    // One entry per name, so a loose file replaces a built-in text of the same name by setting its
    // value to true. The map also puts the scripts in order of name.
    std::map<std::string, bool> names;  // name -> loose
    for (const plat::ResourceEntry& r : plat::builtinResources())
        if (std::string(r.type) == "TEXT") names[lower(r.name)] = false;

    ScriptSet set;
    std::error_code ec;
    if (fs::is_directory("text", ec)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator("text", ec))
            if (e.path().extension() == ".txt") files.push_back(e.path());
        // A directory is listed in no particular order; sorting keeps the unused files in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        for (const auto& p : files) {
            std::string stem = p.stem().string();
            // The game forms every script name in lower case and looks for exactly that file.
            if (stem != lower(stem)) {
                set.unused.emplace_back(
                    "text/" + p.filename().string(),
                    cli::fmt(_("never read: the game looks for text/%s.txt (script names are "
                               "lower case)"),
                             lower(stem).c_str()));
                continue;
            }
            names[stem] = true;
        }
    }
    for (const auto& [name, loose] : names) {
        ScriptSource s;
        s.name = name;
        s.loose = loose;
        s.shown = loose ? "text/" + name + ".txt" : name;
        s.bytes = script::scriptBytes(name);
        set.scripts.push_back(std::move(s));
    }
    return set;
}

}  // namespace check
