// The real window. SDL types stay in this file.
#include "platform/backend_sdl.h"

#include <SDL.h>

#include <chrono>
#include <utility>

#include "platform/app.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/picture.h"
#include "platform/resources.h"

namespace plat {

namespace {

class SdlBackend : public Backend {
  public:
    SdlBackend() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Error(std::string("Cannot open a window: ") + SDL_GetError());
        wakeEvent_ = SDL_RegisterEvents(1);
        start_ = std::chrono::steady_clock::now();
    }
    ~SdlBackend() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool isVirtual() const override { return false; }
    std::uint64_t nowMs() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start_)
                                              .count());
    }
    void sleep(std::uint32_t ms) override { SDL_Delay(ms); }

    void open(Form& form, const std::string& title) override {
        form_ = &form;
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   Form::kClientWidth, Form::kClientHeight, flags);
        if (!window_) throw Error(std::string("Cannot open a window: ") + SDL_GetError());
        // A single border: the window is never resized. Pinning the size also holds for
        // window managers that read only the size hints.
        SDL_SetWindowResizable(window_, SDL_FALSE);
        SDL_SetWindowMinimumSize(window_, Form::kClientWidth, Form::kClientHeight);
        SDL_SetWindowMaximumSize(window_, Form::kClientWidth, Form::kClientHeight);
        if (const ResourceEntry* icon = findResource("ICON", "MAINICON")) {
            SDL_RWops* rw = SDL_RWFromConstMem(icon->data, static_cast<int>(icon->size));
            if (SDL_Surface* s = SDL_LoadBMP_RW(rw, 1)) {
                SDL_SetWindowIcon(window_, s);
                SDL_FreeSurface(s);
            }
        }
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        // On a HiDPI display the drawable is larger than the window: scale the frame to fill it.
        SDL_RenderSetLogicalSize(renderer_, Form::kClientWidth, Form::kClientHeight);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              Form::kClientWidth, Form::kClientHeight);
        SDL_StartTextInput();
    }

    void pollEvents() override {
        // Right after a wait that ended with nothing, SDL has only just asked the window
        // system: the loop wakes a hundred times a second for the timers alone, and asking
        // again at once would be most of what it costs.
        if (std::exchange(waitFoundNothing_, false)) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    void waitEvents(std::uint32_t timeoutMs) override {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs)))
            handle(e);
        else
            waitFoundNothing_ = true;
    }

    void wake() override {
        SDL_Event e{};
        e.type = wakeEvent_;
        SDL_PushEvent(&e);
    }

    void present(const Picture& frame) override {
        presentChanged(frame, {0, 0, frame.width, frame.height});
    }

    void presentChanged(const Picture& frame, const Rect& changed) override {
        if (!texture_) return;
        // The texture keeps the frame shown last: only what changed is uploaded.
        Rect r = changed.intersected({0, 0, frame.width, frame.height});
        if (!r.empty()) {
            SDL_Rect area{r.left, r.top, r.width(), r.height()};
            const Pixel* first =
                &frame.pixels[static_cast<std::size_t>(r.top) * frame.width + r.left];
            SDL_UpdateTexture(texture_, &area, first, frame.width * 4);
        }
        // The back buffer holds nothing we can rely on after a swap: draw all of it.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    int frameSide() const override {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
            (left > 0 || right > 0))
            return left;
        return -1;
    }

  private:
    void handle(const SDL_Event& e) {
        if (!form_) return;
        Application& a = app();
        switch (e.type) {
            case SDL_QUIT:
                form_->close();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) form_->close();
                // The window system lost what the window showed (it was covered, unmapped,
                // minimised): show it again, though nothing in the game changed.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    form_->invalidate();
                break;
            case SDL_MOUSEMOTION:
                if (a.errorBox().empty()) form_->mouseMove(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (!a.errorBox().empty()) {
                    a.dismissErrorBox();
                    break;
                }
                form_->mouseMove(e.button.x, e.button.y);
                form_->click(e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                    if (!a.errorBox().empty())
                        a.dismissErrorBox();
                    else
                        form_->keyPress('\r');
                } else if (e.key.keysym.sym == SDLK_ESCAPE && !a.errorBox().empty()) {
                    a.dismissErrorBox();
                }
                break;
            case SDL_TEXTINPUT:
                // Typed characters; Enter arrives as a key above, space and letters here.
                if (a.errorBox().empty())
                    for (const char* p = e.text.text; *p; ++p)
                        if (static_cast<unsigned char>(*p) < 0x80) form_->keyPress(*p);
                break;
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Form* form_ = nullptr;
    Uint32 wakeEvent_ = 0;
    bool waitFoundNothing_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace plat
