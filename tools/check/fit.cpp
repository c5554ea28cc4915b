// SPDX-License-Identifier: MIT
// Measuring pages and captions with plat::Font, as the labels draw them.
#include "tools/check/fit.h"

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "platform/text.h"
#include "tools/check/finding.h"

namespace check {

namespace {

// Ends a line at CR, LF or CR LF, the pair counting once. What follows the last break is kept even
// when empty, so "a\r\n" gives "a" and "", and empty text gives one empty line. Splitting the
// Shift-JIS bytes before conversion works because no trail byte of that encoding is a CR or LF.
std::vector<std::string> splitCrLf(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            out.push_back(cur);
            cur.clear();
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            cur.push_back(s[i]);
        }
    }
    out.push_back(cur);
    return out;
}

// Only the ASCII space counts as blank here; a line of ideographic spaces is measured like text.
bool blank(const std::string& utf8) { return utf8.find_first_not_of(' ') == std::string::npos; }

// The part of a UTF-8 line from the first character that does not fit in `width` pixels.
std::string cutOff(const plat::Font& font, const std::string& utf8, int width) {
    std::size_t b = 0;
    while (b < utf8.size()) {
        // Step over the continuation bytes (10xxxxxx), so that the cut never falls inside a
        // character.
        std::size_t e = b + 1;
        while (e < utf8.size() && (static_cast<unsigned char>(utf8[e]) & 0xC0) == 0x80) ++e;
        // The whole prefix is measured each time, as the label would draw it, not a sum of single
        // characters.
        if (font.width(utf8.substr(0, e)) > width) return utf8.substr(b);
        b = e;
    }
    return "";
}

}  // namespace

FitLimits fitLimitsOf(const TForm1& form) {
    FitLimits l;
    l.fontHeight = form.Meswin->fontHeight();
    l.windowWidth = form.Meswin->width();
    l.windowHeight = form.Meswin->height();
    l.screenWidth = plat::Form::kClientWidth;
    l.captionFontHeight = form.scrollcaption->fontHeight();
    return l;
}

std::vector<std::string> pageFitProblems(const std::string& typed, const FitLimits& limits) {
    std::vector<std::string> out;
    const plat::Font& font = plat::Font::get(limits.fontHeight);
    std::vector<std::string> lines;
    for (const auto& l : splitCrLf(typed)) lines.push_back(plat::sjisToUtf8(l));
    // Index of the last line with text: blank lines after it need no room, but blank lines before
    // it do.
    int last = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (blank(lines[static_cast<std::size_t>(i)])) continue;
        last = i;
        int w = font.width(lines[static_cast<std::size_t>(i)]);
        if (w > limits.windowWidth)
            out.push_back(cli::fmt(
                _("display line %d needs %d pixels, the message window is %d wide; \"%s\" is "
                  "cut off"),
                i + 1, w, limits.windowWidth,
                shortened(cutOff(font, lines[static_cast<std::size_t>(i)], limits.windowWidth), 30)
                    .c_str()));
    }
    const int lineH = font.lineHeight();
    if (last >= 0 && (last + 1) * lineH > limits.windowHeight) {
        // With a line height of 13 and a window 60 high, five lines need 65 pixels and 60 / 13 = 4
        // fit, so lines[4], the fifth, is named. The test above makes fits at most last, which
        // keeps that index in range.
        const int fits = lineH > 0 ? limits.windowHeight / lineH : 0;
        out.push_back(cli::fmt(_("the page has %d display lines and needs %d pixels, the message "
                                 "window is %d high (%d lines); \"%s\" and what follows is cut "
                                 "off"),
                               last + 1, (last + 1) * lineH, limits.windowHeight, fits,
                               shortened(lines[static_cast<std::size_t>(fits)], 30).c_str()));
    }
    return out;
}

std::string captionFitProblem(const std::string& caption, int width, const FitLimits& limits) {
    // The caller's width alone decides whether there is a problem; the measuring below only finds
    // which display line to name.
    if (width <= limits.screenWidth) return "";
    // The caption is centred, so what does not fit is lost at both edges.
    const plat::Font& font = plat::Font::get(limits.captionFontHeight);
    std::vector<std::string> lines = splitCrLf(caption);
    std::size_t widest = 0;
    // Starting below zero lets even a line of width 0 be chosen; of equally wide lines the first
    // is named.
    int best = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int w = font.width(plat::sjisToUtf8(lines[i]));
        if (w > best) {
            best = w;
            widest = i;
        }
    }
    // The excess is halved and rounded up: 605 pixels on a window of 600 lose about (5 + 1) / 2 =
    // 3 at each edge.
    return cli::fmt(_("the narration caption needs %d pixels (display line %zu), the window is "
                      "%d wide: about %d pixels are cut off at each edge"),
                    width, widest + 1, limits.screenWidth, (width - limits.screenWidth + 1) / 2);
}

}  // namespace check
