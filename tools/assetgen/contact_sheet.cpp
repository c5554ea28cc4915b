// SPDX-License-Identifier: MIT
// Lays every picture out on a grey sheet: backgrounds as thirds, the rest at full or double size.
#include "contact_sheet.h"

#include "canvas.h"
#include "image_files.h"

namespace assetgen {

// Turns each picture's 8-bit RGB bytes back into a float canvas, picks a tile size for it, packs
// the tiles left to right into rows of a fixed-width sheet and saves that as a PNG. Tile positions
// are settled before the sheet's canvas exists, because its height depends on the last row; tiles
// and positions then pair up by index.
static Canvas fromBytes(const SheetEntry& e) {
    Canvas c(e.pic.w, e.pic.h);
    for (int y = 0; y < e.pic.h; ++y)
        for (int x = 0; x < e.pic.w; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * e.pic.w + x) * 3;
            c.at(x, y) = {e.rgb[i] / 255.0f, e.rgb[i + 1] / 255.0f, e.rgb[i + 2] / 255.0f};
        }
    return c;
}

// Nearest-neighbour enlargement: integer division turns each source pixel into a k by k block, so
// with k = 2 output columns 6 and 7 both read source column 3.
static Canvas scaledUp(const Canvas& src, int k) {
    Canvas out(src.w() * k, src.h() * k);
    for (int y = 0; y < out.h(); ++y)
        for (int x = 0; x < out.w(); ++x) out.at(x, y) = src.at(x / k, y / k);
    return out;
}

void writeContactSheet(const std::string& path, const std::vector<SheetEntry>& pictures) {
    const int width = 1228, gap = 4;
    std::vector<Canvas> tiles;
    for (const auto& e : pictures) {
        Canvas c = fromBytes(e);
        if (e.pic.name == "TITLE")
            tiles.push_back(resample(c, 150, 500));
        else if (e.pic.w == 600)
            tiles.push_back(resample(c, 200, 120));
        else if (e.pic.w * 2 <= 200 && e.pic.h * 2 <= 230)
            tiles.push_back(scaledUp(c, 2));
        else
            tiles.push_back(c);
    }
    // Shelf packing, in catalogue order.
    std::vector<std::pair<int, int>> pos;
    int x = gap, y = gap, shelf = 0;
    for (const auto& t : tiles) {
        // Six 200-wide tiles fill a row exactly: the sixth starts at x = 1024, and 1024 + 200 + 4
        // = 1228 does not exceed the width.
        if (x + t.w() + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        pos.push_back({x, y});
        x += t.w() + gap;
        shelf = std::max(shelf, t.h());
    }
    Canvas sheet(width, y + shelf + gap, hex(0x3a3a40));
    for (std::size_t i = 0; i < tiles.size(); ++i)
        sheet.drawImage(tiles[i], pos[i].first, pos[i].second);
    writePng(path, sheet.w(), sheet.h(), sheet.toBytesExact());
}

}  // namespace assetgen
