// SPDX-License-Identifier: MIT
// The settings file: $XDG_CONFIG_HOME/velmora/settings.ini (or ~/.config/velmora/settings.ini),
// lines of KEY = VALUE with # comments. Reading never fails: whatever is wrong is a warning
// naming the file and the line, and what cannot be read keeps its default. Writing replaces the
// file whole or not at all (a temporary file, flushed to the disk, renamed over it).
#pragma once
#include <string>
#include <vector>

namespace gui {

class Settings;

// Where the settings live; empty when neither XDG_CONFIG_HOME nor HOME names a folder.
std::string settingsPath();

// Reads `path` into `settings`. A missing file is no problem (the defaults stay); each problem
// found is one line in `warnings`, beginning with the file's name.
void loadSettings(Settings& settings, const std::string& path, std::vector<std::string>& warnings);

// Writes every setting to `path`, making its folder when needed; false with `error` set when
// the file could not be written (the one there before is then left as it was).
bool saveSettings(const Settings& settings, const std::string& path, std::string& error);

}  // namespace gui
