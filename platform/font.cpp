// SPDX-License-Identifier: MIT
// The Japanese Gothic face drawn with SDL_ttf; finding the face's file is the system's
// (text_system.h). Apart from the Shift-JIS code, so that a program that draws no text does
// without SDL_ttf and fontconfig.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <mutex>

#include "cli/i18n.h"
#include "platform/error.h"
#include "platform/text.h"
#include "platform/text_system.h"

namespace plat {

namespace {

std::mutex gFontMutex;

}  // namespace

Font::Font(int pixelHeight, FontStyle style) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw Error(std::string("SDL_ttf: ") + TTF_GetError());
    std::string path = findFontFile(style, nullptr);
    // SDL_ttf's point size at 72 dpi is the em height in pixels, the layout's character height.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelHeight);
    if (!f) throw Error(cli::fmt(_("Cannot open font %s: %s"), path.c_str(), TTF_GetError()));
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
