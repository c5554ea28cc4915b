// Shift-JIS conversion with iconv ("CP932": plain SHIFT_JIS rejects characters the scripts use)
// and the Japanese Gothic face found through fontconfig and drawn with SDL_ttf.
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cstring>
#include <map>
#include <mutex>

#include "platform/error.h"

namespace plat {

namespace {

// Length of the CP932 character starting with byte `b` (1 or 2).
int sjisLength(unsigned char b) {
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}
bool sjisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

std::string convert(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Error(std::string("iconv cannot convert ") + from + " to " + to);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (!lenient) {
            iconv_close(cd);
            throw Error("text cannot be converted to " + std::string(to));
        }
        if (errno == E2BIG) break;
        // EILSEQ or EINVAL (cut short): skip one byte and go on.
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

std::string findFontFile(FontStyle style, std::string* familyOut) {
    FcInit();
    // IPA P Gothic is the proportional Gothic face with Japanese glyphs; check what fontconfig
    // returns, since an unknown family silently matches a face without them.
    static const char* kFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
    for (const char* want : kFamilies) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(want));
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        if (style == FontStyle::Bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        if (!match) continue;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* cs = nullptr;
        std::string path;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x3042) &&
            FcCharSetHasChar(cs, 0x6F22)) {
            path = reinterpret_cast<const char*>(file);
            if (familyOut) *familyOut = reinterpret_cast<const char*>(family);
        }
        FcPatternDestroy(match);
        if (!path.empty()) return path;
    }
    std::string tried;
    for (const char* family : kFamilies) tried += (tried.empty() ? "" : ", ") + std::string(family);
    throw Error("No Japanese Gothic font found (fontconfig has none of " + tried +
                "). Install one, for example on Debian or Ubuntu: sudo apt-get install "
                "fonts-ipafont-gothic");
}

std::mutex gFontMutex;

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
    return convert("UTF-8", "CP932", clean, true);
}

std::string utf8ToSjis(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, false); }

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
            ok = convert("UTF-8", "CP932", bytes.substr(i, 2), true).size() > 0;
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

Font::Font(int pixelHeight, FontStyle style) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw Error(std::string("SDL_ttf: ") + TTF_GetError());
    std::string path = findFontFile(style, nullptr);
    // SDL_ttf's point size at 72 dpi is the em height in pixels, the layout's character height.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelHeight);
    if (!f) throw Error("Cannot open font " + path + ": " + TTF_GetError());
    if (style == FontStyle::Bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    font_ = f;
    lineHeight_ = TTF_FontLineSkip(f);
}

Font::~Font() {
    if (font_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

Font& Font::get(int pixelHeight, FontStyle style) {
    std::lock_guard lock(gFontMutex);
    // Kept for the life of the process: never destroyed, so no font is closed after SDL_ttf
    // and the fonts stay reachable (not leaked) when the process ends.
    static auto& fonts = *new std::map<std::pair<int, FontStyle>, Font*>;
    auto& slot = fonts[{pixelHeight, style}];
    if (!slot) slot = new Font(pixelHeight, style);
    return *slot;
}

std::string Font::family() {
    std::string fam;
    findFontFile(FontStyle::Regular, &fam);
    return fam;
}

int Font::width(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    std::string s(utf8);
    std::lock_guard lock(gFontMutex);
    TTF_SizeUTF8(static_cast<TTF_Font*>(font_), s.c_str(), &w, &h);
    return w;
}

Picture Font::render(std::string_view utf8, Pixel colour) const {
    Picture pic;
    if (utf8.empty()) return pic;
    std::string s(utf8);
    SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour), 255};
    SDL_Surface* surf;
    {
        std::lock_guard lock(gFontMutex);
        surf = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), s.c_str(), c);
    }
    if (!surf) return pic;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!conv) return pic;
    pic.width = conv->w;
    pic.height = conv->h;
    pic.pixels.resize(static_cast<std::size_t>(conv->w) * conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&pic.pixels[static_cast<std::size_t>(y) * conv->w],
                    static_cast<const char*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return pic;
}

}  // namespace plat
