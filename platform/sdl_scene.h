// SPDX-License-Identifier: MIT
// The real window's way of drawing a form: every picture and every rendered line of text is
// uploaded once as a texture of SDL's renderer, and a frame is the controls' textures and
// fills laid in stacking order, enlarged by the renderer. A picture that moves, or a window
// drawn at a larger scale, then costs the renderer a copy and no work of ours; nothing is
// composed into pixels here.
//
// It draws what Form::compose draws with whole-pixel enlargement: an opaque or keyed picture
// the same pixels, text and translucent fills by the same alpha (the renderer's rounding may
// differ by one step in a blended pixel). Smooth enlargement is left to the composed frame.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/form.h"
#include "platform/view.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class SdlScene {
  public:
    explicit SdlScene(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScene();
    SdlScene(const SdlScene&) = delete;
    SdlScene& operator=(const SdlScene&) = delete;

    // Whether this view can be drawn so.
    static bool draws(const View& view) { return !view.smooth; }
    // Draws the form and its overlay at the view's scale with the frame's top-left at window
    // pixel (left, top), over what the renderer holds; textures not used by this frame are let
    // go. Presenting is the caller's.
    void draw(const Form& form, const View& view, int left, int top);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;  // a label's rendering, or 0 for a picture
        bool used = false;
    };
    void drawControls(const Form& form, int scale);
    void drawImage(const Image& image, int scale);
    void drawLabel(const Label& label, int scale);
    void fill(const Rect& area, Pixel colour, int scale);
    // The texture of a picture, made when it is first seen (keyed: the key colour left out).
    SDL_Texture* pictureTexture(const PicturePtr& picture, bool keyed);
    SDL_Texture* upload(const Picture& picture, bool keyed, bool blended);
    // Copies the part of a texture of w x h pixels that lands inside `clip` when its top-left
    // lies at (x, y), every texture pixel `scale` frame pixels wide; `clip` and (x, y) are in
    // units of texture pixels, as the frame is at `scale`.
    void copy(SDL_Texture* texture, int x, int y, int w, int h, const Rect& clip, int scale);

    SDL_Renderer* renderer_;
    int left_ = 0, top_ = 0;
    // Pictures by the picture (a weak handle tells a freed picture from a new one at its
    // address); labels' lines by label and line.
    struct PictureEntry : Entry {
        std::weak_ptr<const Picture> picture;
        bool keyed = false;
    };
    std::unordered_map<const Picture*, PictureEntry> pictures_;
    std::map<std::pair<const Label*, std::size_t>, Entry> lines_;
};

}  // namespace plat
