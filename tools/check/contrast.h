// SPDX-License-Identifier: MIT
// Whether the text the player reads can be read: the contrast (WCAG 2 relative luminance)
// between the colour of a page or a narration caption and the pixels the game draws behind it.
#pragma once
#include <string>
#include <vector>

#include "platform/picture.h"
#include "tools/check/finding.h"

namespace plat {
class Form;
class Label;
class Control;
}  // namespace plat

namespace story {
class GameHost;
}

namespace check {

struct ScriptSet;

// The usual threshold for body text (WCAG 2, level AA).
constexpr double kReadableContrast = 4.5;

// WCAG 2 relative luminance of an sRGB pixel, 0 (black) to 1 (white).
double relativeLuminance(plat::Pixel p);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(double luminanceA, double luminanceB);

struct TextContrast {
    bool measured = false;  // the label had text inside the window
    double ratio = 21;      // nine in ten pixels behind the text give at least this
};

// The contrast of `text` over what the form draws behind it: the frame composed without the
// label (and without `hidden`, such as a caption's copy lying exactly beneath it), read under
// the box of each display line that holds text.
TextContrast measureText(plat::Form& form, plat::Label& text,
                         const std::vector<plat::Control*>& hidden = {});

// Every page and narration caption of the set, shown as the game shows it, whose text does not
// reach kReadableContrast, at its script line.
std::vector<Finding> contrastFindings(story::GameHost& host, const ScriptSet& set);

}  // namespace check
