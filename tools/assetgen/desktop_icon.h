// SPDX-License-Identifier: MIT
// The icon desktops show for the game in their menus: the window icon's picture (the book under
// a crescent moon over a dune) on a tile with rounded, see-through corners. One description of
// its shapes gives both the pixels and the scalable SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// size*size*4 bytes: RGBA, rows from the top, transparent outside the tile.
std::vector<std::uint8_t> drawDesktopIcon(int size);
// The same icon as an SVG document.
std::string desktopIconSvg();
// Writes folder/velmora.svg, folder/velmora_128.png and folder/velmora_256.png.
void writeDesktopIcons(const std::string& folder);

}  // namespace assetgen
