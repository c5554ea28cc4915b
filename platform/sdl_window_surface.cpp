// SPDX-License-Identifier: MIT
// The window surface: frames copied into the window's own pixels, only what changed shown.
#include "platform/sdl_window_surface.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace plat {

bool rendersOnGraphicsDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's canvas draws through WebGL
#else
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && *driver) return true;
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
        return false;
    // A render node is what a GPU's driver gives OpenGL to draw with.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#endif
}

void presentToWindowSurface(SDL_Window* window, const Picture& frame, const Region& changed,
                            int left, int top) {
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen || frame.pixels.empty()) return;
    const Rect whole{0, 0, frame.width, frame.height};
    const Region parts = changed.intersected(whole);
    if (parts.empty()) return;
    // The frame's pixels are opaque 0xAARRGGBB: read as the window's own XRGB they are copied
    // row by row instead of converted pixel by pixel.
    const Uint32 format = screen->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                          : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
        format);
    if (!pixels) return;
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    for (const Rect& r : parts.rects()) {
        SDL_Rect src{r.left, r.top, r.width(), r.height()};
        SDL_Rect dst{r.left + left, r.top + top, r.width(), r.height()};
        if (r == whole) {
            // The window may have lost its pixels (a new surface after a change of size): all
            // of it is painted.
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
            SDL_BlitSurface(pixels, &src, screen, &dst);
            SDL_UpdateWindowSurface(window);
            shown.clear();
            break;
        }
        SDL_BlitSurface(pixels, &src, screen, &dst);
        shown.push_back({r.left + left, r.top + top, r.width(), r.height()});
    }
    if (!shown.empty())
        SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
    SDL_FreeSurface(pixels);
}

}  // namespace plat
