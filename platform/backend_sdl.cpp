// SPDX-License-Identifier: MIT
// The real window. SDL types stay in this file.
#include "platform/backend_sdl.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "cli/i18n.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/gamepad.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/resources.h"
#include "platform/sdl_scene.h"
#include "platform/sdl_window_surface.h"
#include "platform/viewport.h"
#include "platform/window_modes.h"
#include "platform/window_system_wait.h"

namespace plat {

namespace {

// The keys beyond typed characters that the game and the menu listen to.
struct KeyOf {
    SDL_Keycode sym;
    Key key;
    bool repeats;
};
constexpr KeyOf kKeys[] = {
    {SDLK_RETURN, Key::Enter, true},   {SDLK_KP_ENTER, Key::Enter, true},
    {SDLK_ESCAPE, Key::Escape, false}, {SDLK_F11, Key::F11, false},
    {SDLK_UP, Key::Up, true},          {SDLK_DOWN, Key::Down, true},
    {SDLK_LEFT, Key::Left, true},      {SDLK_RIGHT, Key::Right, true},
    {SDLK_F5, Key::F5, false},         {SDLK_F9, Key::F9, false},
    {SDLK_PAGEUP, Key::PageUp, true},  {SDLK_PAGEDOWN, Key::PageDown, true},
    {SDLK_TAB, Key::Tab, true},
};

// Whether either Ctrl key is down now.
bool ctrlDown() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
}

// Live SDL backends. The game destroys its backend before main returns; one still live when
// the process exits means the process is ending from under a running game: the X library ends
// it so, from inside an event call, when the display goes away. The music's timer and the audio
// device still run on their threads then, so destroying the application under them crashes, and
// closing the window on the dead connection waits forever for an answer. Such an exit ends the
// process at once, with the status it was given, and leaves the rest to the system.
std::atomic<int> liveBackends{0};

void endAtOnceUnderALiveWindow(int status, void*) {
    if (liveBackends.load() == 0) return;
    std::fflush(nullptr);
    std::_Exit(status);
}

// An environment variable's text, empty when it is not set.
std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Whether SDL's video reaches a screen. When no display answers, SDL falls back by itself to a
// driver that draws nowhere, and the game would run unseen until killed; such a driver is taken
// only when the user names it (SDL_VIDEODRIVER).
bool onADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && std::string(asked).find(name) != std::string::npos;
}

class SdlBackend : public Backend {
  public:
    SdlBackend() {
        // Registered after the application that holds this backend was made, so it runs
        // before that application is destroyed.
        static const bool registered = on_exit(endAtOnceUnderALiveWindow, nullptr) == 0;
        (void)registered;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Error(std::string(_("Cannot open a window: ")) + SDL_GetError());
        if (!onADisplay()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw Error(std::string(_("Cannot open a window: ")) +
                        cli::fmt(_("no display could be reached (DISPLAY is '%s', "
                                   "WAYLAND_DISPLAY is '%s')"),
                                 envText("DISPLAY").c_str(), envText("WAYLAND_DISPLAY").c_str()));
        }
        ++liveBackends;
        wakeEvent_ = SDL_RegisterEvents(1);
        start_ = std::chrono::steady_clock::now();
    }
    ~SdlBackend() override {
        scene_.reset();
        gamepad::stop();
        pointer::release();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        windowSystem_.detach();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        --liveBackends;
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
        const int w = Form::kClientWidth * mode_.scale, h = Form::kClientHeight * mode_.scale;
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        managed_ = window_modes::windowManagerRuns();
        if (mode_.fullscreen && managed_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) throw Error(std::string(_("Cannot open a window: ")) + SDL_GetError());
        windowSystem_.attach(window_);
        // A single border: the window is never resized by the player. Pinning the size also
        // holds for window managers that read only the size hints.
        SDL_SetWindowResizable(window_, SDL_FALSE);
        pinSize(w, h);
        if (const ResourceEntry* icon = findResource("ICON", "MAINICON")) {
            SDL_RWops* rw = SDL_RWFromConstMem(icon->data, static_cast<int>(icon->size));
            if (SDL_Surface* s = SDL_LoadBMP_RW(rw, 1)) {
                SDL_SetWindowIcon(window_, s);
                SDL_FreeSurface(s);
            }
        }
        // Without a graphics device the frames go into the window's own pixels instead.
        if (rendersOnGraphicsDevice()) {
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_)
                throw Error(std::string(_("Cannot draw in the window: ")) + SDL_GetError());
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars around the frame
            scene_ = std::make_unique<SdlScene>(renderer_);
        } else {
            // SDL would otherwise put a renderer behind the window's pixels too.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (mode_.fullscreen && !managed_)
            window_modes::setFullScreen(window_, true, false, w, h, pinSize);
        fitFrame();
        SDL_StartTextInput();
    }

    void setWindowMode(const WindowMode& mode) override {
        const WindowMode was = mode_;
        mode_ = mode;
        if (!window_ || mode == was) return;
        const int w = Form::kClientWidth * mode.scale, h = Form::kClientHeight * mode.scale;
        // Full screen keeps to the display whatever the scale; a window takes its scale's size.
        if (mode.fullscreen != was.fullscreen || !mode.fullscreen)
            window_modes::setFullScreen(window_, mode.fullscreen, managed_, w, h, pinSize);
        fitFrame();
    }

    int fittingScale() const override {
        const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return 1;
        return plat::fittingScale(desktop.w, desktop.h);
    }

    void setPointer(bool hand) override { pointer::showHand(hand); }

    int largestScale() const override { return window_modes::largestScale(window_); }

    View frameView() const override { return {viewport_.scale, mode_.smooth}; }

    void pollEvents() override {
        startPadsOnce();
        // Right after a wait that ended with nothing, SDL has only just asked the window
        // system: the loop wakes a hundred times a second for the timers alone, and asking
        // again at once would be most of what it costs.
        if (std::exchange(waitFoundNothing_, false)) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        lastLook_ = std::chrono::steady_clock::now();
    }

    void waitEvents(std::uint32_t timeoutMs) override {
        startPadsOnce();
        SDL_Event e;
#ifdef __EMSCRIPTEN__
        // In a web page SDL's wait looks for input every millisecond, each look a return to the
        // browser; one return for the whole wait (at most a frame's time, so that input is not
        // kept waiting) costs a fraction of that.
        if (!SDL_PollEvent(&e)) {
            emscripten_sleep(std::min(timeoutMs, kShortWaitMs));
            if (!SDL_PollEvent(&e)) {
                waitFoundNothing_ = true;
                return;
            }
        }
        handle(e);
#else
        // The loop wakes a hundred times a second for the interface timers. For waits that
        // short, SDL's own wait asks the window system on entry, while waiting and again on
        // leaving, which is most of what a still window costs.
        if (timeoutMs <= kShortWaitMs && windowSystem_.attached()) {
            // On X11 the wait watches the server's connection itself, so input ends it at once;
            // when it ends with nothing come, the loop's next look is left out, unless the last
            // was long enough ago for what SDL reads only as it looks (controllers, the input
            // method's bus).
            const bool came = windowSystem_.wait(timeoutMs);
            waitFoundNothing_ = !came && std::chrono::steady_clock::now() - lastLook_ < lookEvery();
            return;
        }
        if (timeoutMs <= kShortWaitMs) {
            // Elsewhere a plain sleep, which wake() cuts short, and one look on the loop's next
            // turn: input waits no longer than a frame.
            std::unique_lock lock(wakeMutex_);
            wakeUp_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken_; });
            woken_ = false;
            return;
        }
        if (SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs)))
            handle(e);
        else
            waitFoundNothing_ = true;
        lastLook_ = std::chrono::steady_clock::now();
#endif
    }

    void wake() override {
        {
            std::lock_guard lock(wakeMutex_);
            woken_ = true;
        }
        wakeUp_.notify_one();
        windowSystem_.wake();
        SDL_Event e{};
        e.type = wakeEvent_;
        SDL_PushEvent(&e);
    }

    void present(const Picture& frame) override {
        presentChanged(frame, Rect{0, 0, frame.width, frame.height});
    }

    void presentChanged(const Picture& frame, const Region& changed) override {
        if (!renderer_) {
            if (window_)
                presentToWindowSurface(window_, frame, changed, viewport_.left, viewport_.top);
            shown();
            return;
        }
        const Rect whole{0, 0, frame.width, frame.height};
        Region upload = changed.intersected(whole);
        if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
            if (!texture_) return;
            textureWidth_ = frame.width;
            textureHeight_ = frame.height;
            upload = whole;
        }
        // The texture keeps the frame shown last: only what changed is uploaded.
        for (const Rect& r : upload.rects()) {
            SDL_Rect area{r.left, r.top, r.width(), r.height()};
            const Pixel* first =
                &frame.pixels[static_cast<std::size_t>(r.top) * frame.width + r.left];
            SDL_UpdateTexture(texture_, &area, first, frame.width * 4);
        }
        clearToBars();
        SDL_Rect where{viewport_.left, viewport_.top, frame.width, frame.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &where);
        SDL_RenderPresent(renderer_);
        shown();
    }

    bool presentForm(const Form& form, const View& view) override {
        if (!renderer_ || !scene_ || !SdlScene::draws(view)) return false;
        clearToBars();
        scene_->draw(form, view, viewport_.left, viewport_.top);
        SDL_RenderPresent(renderer_);
        shown();
        return true;
    }

    int frameSide() const override {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
            (left > 0 || right > 0))
            return left;
        return -1;
    }

  private:
    // A frame was shown. Once the first is, controllers are looked for, on the loop's next
    // turn (SDL then reads the system's device list): the first frame need not wait for that.
    void shown() { padsDue_ = true; }
    void startPadsOnce() {
        if (padsDue_ && !std::exchange(padsStarted_, true)) gamepad::start();
    }
    // How long SDL may go without a look while the window system sends nothing: a frame while
    // a controller is plugged in (SDL reads it only as it looks), longer otherwise.
    std::chrono::milliseconds lookEvery() const {
        return std::chrono::milliseconds(padsStarted_ && SDL_NumJoysticks() > 0 ? kShortWaitMs
                                                                                : kQuietLookMs);
    }

    // The back buffer holds nothing we can rely on after a swap: every frame is drawn whole,
    // over black, the colour of the bars around it.
    void clearToBars() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    // The window's size may differ from its pixels (a HiDPI display): the viewport is in pixels.
    void fitFrame() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
            SDL_GetWindowSize(window_, &w, &h);
        }
        const Viewport fitted = fitViewport(w, h);
        if (fitted.scale != viewport_.scale || fitted.left != viewport_.left ||
            fitted.top != viewport_.top) {
            viewport_ = fitted;
            if (form_) form_->invalidate();
        }
    }

    void pinSize(int w, int h) { pinSize(window_, w, h); }
    static void pinSize(SDL_Window* window, int w, int h) {
        int maxW = 0, maxH = 0;
        SDL_GetWindowMaximumSize(window, &maxW, &maxH);
        // The minimum may not pass the maximum, nor the maximum the minimum.
        if (maxW == 0 || w > maxW || h > maxH) {
            SDL_SetWindowMaximumSize(window, w, h);
            SDL_SetWindowMinimumSize(window, w, h);
        } else {
            SDL_SetWindowMinimumSize(window, w, h);
            SDL_SetWindowMaximumSize(window, w, h);
        }
    }

    // A point of the window (in window units) as a point of the layout; (-1, -1) on the bars.
    void toLayout(int x, int y, int& lx, int& ly) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0 && ww > 0 && wh > 0) {
            x = x * pw / ww;
            y = y * ph / wh;
        }
        if (!viewport_.toLayout(x, y, lx, ly)) lx = ly = -1;
    }

    void handle(const SDL_Event& e) {
        if (!form_) return;
        Application& a = app();
        int x = -1, y = -1;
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
                // A Ctrl released in another window is never seen here.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) a.setCtrl(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) a.setCtrl(ctrlDown());
                // Full screen came or went, or the window took its new size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    fitFrame();
                    form_->invalidate();
                }
                break;
            case SDL_MOUSEMOTION:
                toLayout(e.motion.x, e.motion.y, x, y);
                a.mouseMove(x, y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                    e.button.button != SDL_BUTTON_MIDDLE)
                    break;
                toLayout(e.button.x, e.button.y, x, y);
                // A click on the bars around the frame reaches nothing.
                if (x < 0 && a.errorBox().empty()) break;
                a.click(x, y,
                        e.button.button == SDL_BUTTON_LEFT    ? Button::Left
                        : e.button.button == SDL_BUTTON_RIGHT ? Button::Right
                                                              : Button::Middle);
                break;
            case SDL_MOUSEWHEEL: {
                int steps = e.wheel.y;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                toLayout(mx, my, x, y);
                a.wheel(x, y, steps);
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                    a.setCtrl(ctrlDown());
                break;
            case SDL_KEYDOWN: {
                if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) {
                    a.setCtrl(true);
                    break;
                }
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                for (const KeyOf& k : kKeys)
                    if (k.sym == e.key.keysym.sym) {
                        // A held key repeats where a repeat means something (the next page,
                        // a value stepped along); a toggle does not (Alt+Enter included).
                        if (e.key.repeat && (!k.repeats || alt)) break;
                        const bool back = k.key == Key::Tab && (e.key.keysym.mod & KMOD_SHIFT);
                        a.key(back ? Key::BackTab : k.key, alt);
                        break;
                    }
                break;
            }
            case SDL_TEXTINPUT:
                // Typed characters; Enter arrives as a key above, space and letters here.
                for (const char* p = e.text.text; *p; ++p)
                    if (static_cast<unsigned char>(*p) < 0x80) a.character(*p);
                break;
            default:
                gamepad::handle(e);
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlScene> scene_;  // draws the form itself, where it can
    int textureWidth_ = 0, textureHeight_ = 0;
    WindowMode mode_;
    bool managed_ = true;  // a window manager looks after the window
    Viewport viewport_;
    Form* form_ = nullptr;
    Uint32 wakeEvent_ = 0;
    bool waitFoundNothing_ = false;
    WindowSystemWait windowSystem_;
    std::chrono::steady_clock::time_point lastLook_;
    static constexpr std::uint32_t kShortWaitMs = 16;  // a frame
    static constexpr std::uint32_t kQuietLookMs = 100;
    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;  // wake() came while the loop was not in a short wait, or during one
    bool padsDue_ = false, padsStarted_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

void drawErrorBox(Picture& frame, const std::string& message, int scale);  // error_box.cpp

void prepareWindowSystem() {
    // The game takes only plain characters typed (its command keys), never composed ones, and
    // input methods reach it through D-Bus. On X11 the input method SDL opens with the window
    // would otherwise read the locale's whole table of compose sequences (half a megabyte for
    // UTF-8 locales) on every start, on the thread that opens the window. A table the player
    // names still counts.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

std::unique_ptr<Backend> makeSdlBackend() {
    app().setErrorBoxPainter(drawErrorBox);
    return std::make_unique<SdlBackend>();
}

}  // namespace plat
