// SPDX-License-Identifier: MIT
// Drawing a form through SDL's renderer: textures kept for pictures and lines of text.
#include "platform/sdl_scene.h"

#include <SDL.h>

#include <vector>

#include "platform/controls.h"
#include "platform/draw.h"

namespace plat {

namespace {
// A frame is built by walking the form's stacking order, then the overlay's, and laying fills and
// texture copies into the renderer, offset by left_ and top_, which draw() sets first. Textures
// stay in pictures_ and lines_ between frames: drawing with one marks it used, and once both forms
// are drawn the unmarked ones are destroyed and the marks cleared for the next frame. Controls are
// measured in unscaled form units, while label lines come already rendered at the frame's scale.
template <class Map>
void letGoUnused(Map& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            // The entry holds a bare pointer, so the texture must be destroyed before erase()
            // drops the last record of it.
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

SDL_Rect sdlRect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }
Rect moved(const Rect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
}  // namespace

// The renderer must outlive the scene: SDL_DestroyRenderer frees its textures itself, which would
// leave these pointers dangling.
SdlScene::~SdlScene() {
    for (auto& [key, e] : pictures_) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : lines_) SDL_DestroyTexture(e.texture);
}

void SdlScene::draw(const Form& form, const View& view, int left, int top) {
    left_ = left;
    top_ = top;
    const int s = std::max(view.scale, 1);
    fill(Form::clientRect(), form.background, s);
    drawControls(form, s);
    if (const Form* overlay = form.overlay()) drawControls(*overlay, s);
    // Sweeping waits until the overlay is drawn, or textures that only the overlay uses would be
    // lost and uploaded again every frame.
    letGoUnused(pictures_);
    letGoUnused(lines_);
}

void SdlScene::drawControls(const Form& form, int scale) {
    for (const Control* c : form.stacking()) {
        // A control skipped here marks nothing, so its textures go at the end of this frame and
        // are uploaded again when it reappears.
        if (!c->drawn() || !c->visible() || c->bounds().intersected(Form::clientRect()).empty())
            continue;
        if (auto* image = dynamic_cast<const Image*>(c))
            drawImage(*image, scale);
        else if (auto* label = dynamic_cast<const Label*>(c))
            drawLabel(*label, scale);
        else if (auto* panel = dynamic_cast<const Panel*>(c))
            fill(panel->bounds(), panel->colour(), scale);
    }
}

void SdlScene::drawImage(const Image& image, int scale) {
    const PicturePtr& pic = image.picture();
    if (!pic || pic->width <= 0 || pic->height <= 0) return;
    const bool keyed = image.transparent() && pic->kind == Picture::Kind::Bitmap;
    // The picture keeps its own size; the control's bounds only clip it and never stretch it.
    if (SDL_Texture* t = pictureTexture(pic, keyed))
        copy(t, image.left(), image.top(), pic->width, pic->height,
             image.bounds().intersected(Form::clientRect()), scale);
}

void SdlScene::drawLabel(const Label& label, int scale) {
    const Rect area = label.bounds().intersected(Form::clientRect());
    if (!label.transparent()) fill(area, label.backColour(), scale);
    const std::vector<Label::PlacedLine> lines = label.placedLines(scale);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Picture& pic = *lines[i].picture;
        if (pic.width <= 0 || pic.height <= 0) continue;
        Entry& e = lines_[{&label, i}];
        if (!e.texture || e.generation != label.renderedGeneration()) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = upload(pic, false, true);
            e.generation = label.renderedGeneration();
        }
        e.used = true;
        // Line positions and sizes are already in frame pixels, so the clip is scaled to match and
        // the copy itself enlarges by 1.
        if (e.texture)
            copy(e.texture, lines[i].x, lines[i].y, pic.width, pic.height, scaled(area, scale), 1);
    }
}

void SdlScene::fill(const Rect& area, Pixel colour, int scale) {
    const unsigned alpha = colour >> 24;
    if (area.empty() || alpha == 0) return;
    const SDL_Rect r = sdlRect(moved(scaled(area, scale), left_, top_));
    // Alpha 255 overwrites what lies below; 1 to 254 mixes with it.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           static_cast<Uint8>(alpha));
    SDL_RenderFillRect(renderer_, &r);
}

SDL_Texture* SdlScene::pictureTexture(const PicturePtr& picture, bool keyed) {
    PictureEntry& e = pictures_[picture.get()];
    // Each picture has one texture, so asking for it with the other `keyed` value replaces it. A
    // failed upload leaves null here and is tried again on the next request.
    if (!e.texture || e.picture.lock() != picture || e.keyed != keyed) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = upload(*picture, keyed, keyed);
        e.picture = picture;
        e.keyed = keyed;
    }
    e.used = true;
    return e.texture;
}

SDL_Texture* SdlScene::upload(const Picture& picture, bool keyed, bool blended) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!t) return nullptr;
    if (keyed) {
        // The key colour becomes clear and the rest opaque, so blending leaves out exactly
        // the pixels the frame's keyed copy leaves out.
        const Pixel key = picture.keyColour();
        std::vector<Pixel> pixels(picture.pixels);
        // With key 0x00FF00FF, that pixel becomes 0 while 0x00102030 becomes 0xFF102030.
        for (Pixel& p : pixels) p = p == key ? 0 : (p | 0xFF000000u);
        SDL_UpdateTexture(t, nullptr, pixels.data(), picture.width * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, picture.pixels.data(), picture.width * 4);
    }
    SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void SdlScene::copy(SDL_Texture* texture, int x, int y, int w, int h, const Rect& clip,
                    int scale) {
    // Clipping comes before scaling so that source and target cover the same whole texture pixels.
    // A picture 40 wide at x = -10, clipped at 0, shows 0 to 30: the source starts at 10, and at
    // scale 2 with left_ 5 the target starts at 5 and is 60 wide.
    const Rect shown = clip.intersected(Rect::ofSize(x, y, w, h));
    if (shown.empty()) return;
    const SDL_Rect src = sdlRect(moved(shown, -x, -y));
    const SDL_Rect dst = sdlRect(moved(scaled(shown, scale), left_, top_));
    SDL_RenderCopy(renderer_, texture, &src, &dst);
}

}  // namespace plat
