// SPDX-License-Identifier: MIT
// The menu's look, taken from the game's own: the black panel of the message window, white
// text in the game's 13-pixel Gothic face, and the command button's white face with dark text
// for the entry that is chosen.
#pragma once
#include "platform/picture.h"

namespace plat {
class Form;
}

namespace gui::look {

constexpr plat::Pixel kVeil = 0x80000000u;   // black at half strength over the game
constexpr plat::Pixel kPanel = 0xE6000000u;  // the message window's black, nearly opaque
constexpr plat::Pixel kSolidPanel = 0xFF000000u;  // for text over text: nothing shows through
constexpr plat::Pixel kBorder = plat::rgb(185, 186, 179);  // the caption shadow's grey
constexpr plat::Pixel kText = plat::rgb(255, 255, 255);
constexpr plat::Pixel kTitle = plat::rgb(185, 186, 179);
constexpr plat::Pixel kDisabled = plat::rgb(100, 100, 96);
constexpr plat::Pixel kChosenFace = plat::rgb(255, 255, 255);  // the command button's face
constexpr plat::Pixel kChosenText = plat::rgb(37, 36, 34);     // and its caption at rest
constexpr plat::Pixel kNoFace = 0x00000000u;

constexpr int kFontHeight = 13;
constexpr int kRowHeight = 22;
constexpr int kTitleHeight = 26;
constexpr int kPadding = 10;

// The panel in this look on `form`: the message window's black (or `face`) with a one-pixel
// border.
void layPanel(plat::Form& form, int left, int top, int width, int height,
              plat::Pixel face = kPanel);

}  // namespace gui::look
