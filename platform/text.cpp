// SPDX-License-Identifier: MIT
// Shift-JIS text; the conversion itself is the system's (text_system.h). The face that draws
// it is font.cpp's.
#include "platform/text.h"

#include "platform/text_system.h"

namespace plat {

namespace {

// Length of the CP932 character starting with byte `b` (1 or 2).
int sjisLength(unsigned char b) {
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}
bool sjisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    // Drop a lead byte left without its trail byte, so iconv sees only whole characters.
    std::string clean;
    clean.reserve(sjis.size());
    for (std::size_t i = 0; i < sjis.size();) {
        auto b = static_cast<unsigned char>(sjis[i]);
        if (sjisLength(b) == 2) {
            if (i + 1 < sjis.size() && sjisTrail(static_cast<unsigned char>(sjis[i + 1]))) clean.append(sjis.substr(i, 2));
            i += 2;
        } else {
            clean.push_back(static_cast<char>(b));
            ++i;
        }
    }
    return convertText("UTF-8", "CP932", clean, true);
}

std::string utf8ToSjis(std::string_view utf8) { return convertText("CP932", "UTF-8", utf8, false); }

bool validSjis(std::string_view bytes, std::size_t* badAt) {
    for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        bool ok;
        if (b < 0x80) {
            ok = true;
            i += 1;
        } else if (b >= 0xA1 && b <= 0xDF) {
            ok = true;
            i += 1;
        } else if (sjisLength(b) == 2 && b <= 0xFC && i + 1 < bytes.size() &&
                   sjisTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            ok = convertText("UTF-8", "CP932", bytes.substr(i, 2), true).size() > 0;
            i += 2;
        } else {
            ok = false;
        }
        if (!ok) {
            if (badAt) *badAt = i;
            return false;
        }
    }
    return true;
}

}  // namespace plat
