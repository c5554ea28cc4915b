// Shift-JIS text and the Japanese Gothic face drawn with SDL_ttf; the conversion itself and
// finding the face's file are the system's (text_system.h).
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <mutex>

#include "platform/error.h"
#include "platform/text_system.h"

namespace plat {

namespace {

// Length of the CP932 character starting with byte `b` (1 or 2).
int sjisLength(unsigned char b) {
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}
bool sjisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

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
