// SPDX-License-Identifier: MIT
// Text: Shift-JIS (CP932) conversion and the proportional Japanese Gothic face the game draws
// its labels with.
#pragma once
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace plat {

// CP932 bytes to UTF-8. A double-byte character cut in half (typing moves two bytes at a time)
// or a byte that is not Shift-JIS is left out; this never fails.
std::string sjisToUtf8(std::string_view sjis);

// UTF-8 to CP932; throws plat::Error when a character has no Shift-JIS form.
std::string utf8ToSjis(std::string_view utf8);

// True when `bytes` is well-formed Shift-JIS (CP932); `badAt` gets the 0-based offset of the
// first bad byte otherwise.
bool validSjis(std::string_view bytes, std::size_t* badAt = nullptr);

enum class FontStyle { Regular, Bold };

// One size of the game's face. Pixel height is the character height of the layout (13, 12).
class Font {
public:
    static Font& get(int pixelHeight, FontStyle style = FontStyle::Regular);
    // Width in pixels of one line of UTF-8 text.
    int width(std::string_view utf8) const;
    int lineHeight() const { return lineHeight_; }
    // The line drawn in `colour` on a transparent background (alpha from the glyph coverage).
    Picture render(std::string_view utf8, Pixel colour) const;
    // The family fontconfig chose; names a face with Japanese glyphs.
    static std::string family();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font(int pixelHeight, FontStyle style);
    void* font_ = nullptr;  // TTF_Font
    int lineHeight_ = 0;
};

}  // namespace plat
