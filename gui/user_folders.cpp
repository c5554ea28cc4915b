// SPDX-License-Identifier: MIT
// The player's folders, from the environment.
#include "gui/user_folders.h"

#include <cstdlib>
#include <filesystem>

namespace gui {

namespace {

namespace fs = std::filesystem;

std::string userPath(const char* variable, const char* underHome, const std::string& name) {
    // A relative XDG_* is ignored, as if it were not set.
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "velmora" / name).string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / underHome / "velmora" / name).string();
    return "";
}

}  // namespace

std::string configPath(const std::string& name) {
    return userPath("XDG_CONFIG_HOME", ".config", name);
}

std::string dataPath(const std::string& name) {
    return userPath("XDG_DATA_HOME", ".local/share", name);
}

}  // namespace gui
