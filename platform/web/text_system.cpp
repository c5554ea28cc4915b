// SPDX-License-Identifier: MIT
// The browser's side of text: CP932 conversion by tables made from the desktop's converter at
// build time (cp932_table_gen), and the page's Gothic face (IPA P Gothic's CP932 characters),
// which the page puts at kFontFile before the game starts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/error.h"
#include "platform/text_system.h"

namespace plat {

namespace cp932 {
extern const std::uint16_t kToUnicode[65536];  // CP932 code (one byte, or lead << 8 | trail)
extern const std::uint32_t kFromUnicode[];     // code point << 16 | CP932 code, by code point
extern const std::size_t kFromUnicodeCount;
}  // namespace cp932

namespace {

constexpr const char* kFontFile = "/fonts/velmora-gothic.ttf";
constexpr const char* kFontFamily = "Velmora Gothic";
constexpr std::uint16_t kNone = 0xFFFF;

bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void putUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point of the UTF-8 sequence at `in[i]` and its length, or a length of 0 when the
// bytes there are not one.
std::pair<std::uint32_t, std::size_t> takeUtf8(std::string_view in, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    const unsigned char b = at(i);
    if (b < 0x80) return {b, 1};
    const std::size_t n = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > in.size()) return {0, 0};
    std::uint32_t c = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (at(i + k) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return {0, 0};
    return {c, n};
}

std::string fromCp932(std::string_view in, bool lenient) {
    std::string out;
    out.reserve(in.size() * 3 / 2);
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::uint16_t c = kNone;
        std::size_t n = 1;
        if (isLead(b)) {
            if (i + 1 < in.size()) {
                c = cp932::kToUnicode[b << 8 | static_cast<unsigned char>(in[i + 1])];
                n = 2;
            }
        } else {
            c = cp932::kToUnicode[b];
        }
        if (c == kNone) {
            if (!lenient) throw Error("text cannot be converted to UTF-8");
            ++i;  // as iconv goes on: past one byte
            continue;
        }
        putUtf8(out, c);
        i += n;
    }
    return out;
}

std::string toCp932(std::string_view in, bool lenient) {
    std::string out;
    out.reserve(in.size());
    const std::uint32_t* begin = cp932::kFromUnicode;
    const std::uint32_t* end = begin + cp932::kFromUnicodeCount;
    for (std::size_t i = 0; i < in.size();) {
        auto [c, n] = takeUtf8(in, i);
        const std::uint32_t* found = nullptr;
        if (n > 0 && c < 0x10000) {
            found = std::lower_bound(begin, end, c << 16);
            if (found == end || *found >> 16 != c) found = nullptr;
        }
        if (!found) {
            if (!lenient) throw Error("text cannot be converted to CP932");
            ++i;
            continue;
        }
        const std::uint32_t code = *found & 0xFFFF;
        if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
        i += n;
    }
    return out;
}

}  // namespace

std::string convertText(const char* to, const char* from, std::string_view in, bool lenient) {
    if (std::strcmp(from, "CP932") == 0 && std::strcmp(to, "UTF-8") == 0) return fromCp932(in, lenient);
    if (std::strcmp(from, "UTF-8") == 0 && std::strcmp(to, "CP932") == 0) return toCp932(in, lenient);
    throw Error(std::string("cannot convert ") + from + " to " + to);
}

std::string findFontFile(FontStyle, std::string* familyOut) {
    FILE* f = std::fopen(kFontFile, "rb");
    if (!f)
        throw Error(std::string("No Japanese Gothic font: the page did not provide ") + kFontFile +
                    " (velmora-gothic.ttf beside the page: scripts/web-build.sh makes it)");
    std::fclose(f);
    if (familyOut) *familyOut = kFontFamily;
    return kFontFile;
}

}  // namespace plat
