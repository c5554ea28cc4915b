// SPDX-License-Identifier: MIT
// Every picture of the game, by catalogue name, with the function that draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

enum class PictureKind { Jpeg, Bitmap, Icon };

struct Picture {
    std::string name;  // catalogue name, upper case
    PictureKind kind;
    int w, h;
};

// The whole catalogue in a fixed order.
std::vector<Picture> allPictures();

// Final pixels (w*h*3, rows from the top) of one picture.
std::vector<std::uint8_t> renderPicture(const Picture& p);

// The drawing functions, grouped by the file that holds them.
Canvas drawPlace(int n);             // places 1..14
Canvas drawWalk(int n);              // chapter 2: 101..108
Canvas drawMemory(int n);            // chapter 3: 201..208
Canvas drawGoingOn(int n);           // chapter 5: 301..306
Canvas drawScriptBackground(int n);  // 901..905
Canvas drawRuin(bool dusk);          // place 11 by day, and at dusk for the end of chapter 5
Canvas drawTitle();
Canvas drawPortrait(int n);                                    // 0..5
std::vector<std::uint8_t> drawPerson(int n, int w, int h);     // PPL1..PPL15, keyed on white
std::vector<std::uint8_t> drawAltar(int w, int h, bool dusk);  // OBJ1 (at dusk), keyed on white
std::vector<std::uint8_t> drawArrow(char dir, bool hover, int w, int h);
std::vector<std::uint8_t> drawCommandFrame(int w, int h);
std::vector<std::uint8_t> drawMainIcon(int w, int h);

}  // namespace assetgen
