// SPDX-License-Identifier: MIT
// The standard error box, drawn inside the window over the game until the player dismisses it.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/i18n.h"
#include "platform/picture.h"
#include "platform/text.h"

namespace plat {

// `frame` is at `scale`: the box keeps its size in the layout, its text is drawn at the scale.
void drawErrorBox(Picture& frame, const std::string& message, int scale) {
    // Clamped to at least 1, because a scale of 0 would make the box width, the margins and the
    // font size zero.
    const int s = std::max(scale, 1);
    const Font& font = Font::get(12 * s);
    const Font& bold = Font::get(12 * s, FontStyle::Bold);
    std::vector<std::string> lines;
    // Splits at each newline. An empty message still gives one empty line, and a message ending in
    // a newline gives an empty last line, since start may equal the size.
    std::size_t start = 0;
    while (start <= message.size()) {
        auto end = message.find('\n', start);
        lines.push_back(message.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lines.push_back(_("(click or press Enter to go on)"));
    int lh = font.lineHeight();
    // The extra line height is for the title: one message line and the hint give 3 * lh + 24 * s.
    int w = 520 * s, h = lh * static_cast<int>(lines.size() + 1) + 24 * s;
    // Leaves at least 10 * s above and below; text that no longer fits is cut off by put.
    h = std::min(h, frame.height - 20 * s);
    int x0 = (frame.width - w) / 2, y0 = (frame.height - h) / 2;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            bool border =
                x < x0 + 2 * s || y < y0 + 2 * s || x >= x0 + w - 2 * s || y >= y0 + h - 2 * s;
            // Written without a bounds check, so the frame must be at least 520 * s wide.
            frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = border ? rgb(120, 30, 30) : rgb(250, 246, 240);
        }
    // Clips only at the right and bottom of the box, as both callers start inside its top left
    // corner. Each channel is mixed by the source alpha: 20 over 250 at alpha 128 gives (20 * 128
    // + 250 * 127) / 255 = 134.
    auto put = [&](const Picture& p, int x, int y) {
        for (int py = 0; py < p.height && y + py < y0 + h - 4 * s; ++py)
            for (int px = 0; px < p.width && x + px < x0 + w - 8 * s; ++px) {
                Pixel src = p.pixels[static_cast<std::size_t>(py) * p.width + px];
                unsigned a = src >> 24;
                if (!a) continue;
                Pixel& d = frame.pixels[static_cast<std::size_t>(y + py) * frame.width + x + px];
                auto mix = [&](int sh) { return (((src >> sh) & 255) * a + ((d >> sh) & 255) * (255 - a)) / 255 << sh; };
                d = 0xFF000000u | mix(16) | mix(8) | mix(0);
            }
    };
    put(bold.render("Velmora", rgb(120, 30, 30)), x0 + 12 * s, y0 + 8 * s);
    int y = y0 + 8 * s + lh + 4 * s;
    for (auto& l : lines) {
        put(font.render(l, rgb(20, 20, 20)), x0 + 12 * s, y);
        y += lh;
    }
}

}  // namespace plat
