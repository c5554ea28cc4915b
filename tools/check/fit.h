// SPDX-License-Identifier: MIT
// Whether a page fits the message window and a narration caption the window, measured with
// the game's own font and the sizes of the game's own controls.
#pragma once
#include <string>
#include <vector>

class TForm1;

namespace check {

struct FitLimits {
    int fontHeight = 13;    // the message window's font
    int windowWidth = 394;  // the message window's text area
    int windowHeight = 60;
    int screenWidth = 600;  // the caption is centred on the window
    int captionFontHeight = 13;
};

// The limits as the game's controls have them.
FitLimits fitLimitsOf(const TForm1& form);

// Problems of a typed page: `typed` is the message window's text (Shift-JIS, CR LF between
// the display lines). Messages in UTF-8 name the width or height the text needs.
std::vector<std::string> pageFitProblems(const std::string& typed, const FitLimits& limits);

// Problem of a narration caption `width` pixels wide, or empty.
std::string captionFitProblem(const std::string& caption, int width, const FitLimits& limits);

}  // namespace check
