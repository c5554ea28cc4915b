// SPDX-License-Identifier: MIT
// Where the player's own files live, after XDG's base directories: settings under
// $XDG_CONFIG_HOME (or ~/.config), saves and the pages read under $XDG_DATA_HOME (or
// ~/.local/share), each in a folder velmora/ there.
#pragma once
#include <string>

namespace gui {

// $XDG_CONFIG_HOME/velmora/NAME, or ~/.config/velmora/NAME; empty when neither names a folder.
std::string configPath(const std::string& name);
// $XDG_DATA_HOME/velmora/NAME, or ~/.local/share/velmora/NAME; empty when neither names a folder.
std::string dataPath(const std::string& name);

}  // namespace gui
