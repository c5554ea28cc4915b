// SPDX-License-Identifier: MIT
// The real window's way of drawing a form through SDL's renderer, which keeps pictures and text
// as textures, lays down what composing the frame lays down: the same pixels for pictures,
// opaque or keyed, at every whole scale and after a picture moved, and text and translucent
// fills within a step of rounding. Drawn on SDL's software renderer into memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/form.h"
#include "platform/sdl_scene.h"
#include "platform/text.h"
#include "support/test_pictures.h"

namespace {

plat::PicturePtr pattern(int w, int h, plat::Picture::Kind kind) {
    return testsupport::patternPicture(w, h, kind, 3);  // the key colour in places
}

// What the scene drew, read back from an SDL surface, beside the composed frame.
struct Drawn {
    explicit Drawn(int scale)
        : scale(scale),
          surface(SDL_CreateRGBSurfaceWithFormat(0, 600 * scale, 360 * scale, 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Drawn() {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    plat::Picture draw(const plat::Form& form) {
        if (!scene) scene = std::make_unique<plat::SdlScene>(renderer);
        scene->draw(form, {scale, false}, 0, 0);
        SDL_RenderPresent(renderer);
        plat::Picture p;
        p.width = surface->w;
        p.height = surface->h;
        for (int y = 0; y < p.height; ++y) {
            const auto* row = reinterpret_cast<const plat::Pixel*>(
                static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
            p.pixels.insert(p.pixels.end(), row, row + p.width);
        }
        return p;
    }
    int scale;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<plat::SdlScene> scene;
};

// The largest difference of one colour channel between two frames, and how many pixels differ.
struct Difference {
    int largest = 0;
    int pixels = 0;
};
Difference compare(const plat::Picture& a, const plat::Picture& b) {
    Difference d;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if ((a.pixels[i] & 0xFFFFFF) == (b.pixels[i] & 0xFFFFFF)) continue;
        ++d.pixels;
        for (int shift : {0, 8, 16})
            d.largest = std::max(d.largest, std::abs(static_cast<int>((a.pixels[i] >> shift) & 255) -
                                                     static_cast<int>((b.pixels[i] >> shift) & 255)));
    }
    return d;
}

TEST(SdlScene, PicturesAreTheComposedFramesPixelsAtEveryScale) {
    for (int scale = 1; scale <= 3; ++scale) {
        plat::Form form;
        auto* bg = form.create<plat::Image>("bg", 0, -40, 600, 400);
        bg->setAutoSize(true);
        bg->setPicture(pattern(600, 400, plat::Picture::Kind::Jpeg), "bg");
        auto* icon = form.create<plat::Image>("icon", 280, 120, 30, 40);
        icon->setTransparent(true);
        icon->setPicture(pattern(30, 40, plat::Picture::Kind::Bitmap), "icon");
        // Partly outside the window, and cut by its own bounds.
        auto* arrow = form.create<plat::Image>("arrow", 580, 340, 12, 30);
        arrow->setTransparent(true);
        arrow->setPicture(pattern(40, 40, plat::Picture::Kind::Bitmap), "arrow");
        Drawn drawn(scale);
        Difference d = compare(drawn.draw(form), form.composeFrame({scale, false}));
        EXPECT_EQ(d.pixels, 0) << "scale " << scale;
        // The title's slide: the picture moves, the same texture is drawn from elsewhere.
        bg->setTop(-13);
        icon->setLeft(17);
        d = compare(drawn.draw(form), form.composeFrame({scale, false}));
        EXPECT_EQ(d.pixels, 0) << "scale " << scale << ", moved";
    }
}

TEST(SdlScene, TextFillsAndTheOverlayAsComposedWithinRounding) {
    for (int scale : {1, 2}) {
        plat::Form form;
        auto* bg = form.create<plat::Image>("bg", 0, 0, 600, 360);
        bg->setPicture(pattern(600, 360, plat::Picture::Kind::Jpeg), "bg");
        auto* caption = form.create<plat::Label>("caption", 150, 88, 200, 30, 13);
        caption->setAutoSize(true);
        caption->setCaption(plat::utf8ToSjis("砂の丘を\r\nひとつ越えると"));
        caption->setColour(plat::rgb(255, 255, 255));
        auto* button = form.create<plat::Label>("button", 13, 326, 96, 25, 13);
        button->setTransparent(false);
        button->setAlignment(plat::Align::Center);
        button->setVerticalCenter(true);
        button->setCaption(plat::utf8ToSjis("歩く"));
        plat::Form menu;
        menu.create<plat::Panel>("veil", 0, 0, 600, 360, 0x80000000u);
        menu.create<plat::Panel>("panel", 100, 60, 400, 240, plat::rgb(30, 30, 40));
        Drawn drawn(scale);
        Difference d = compare(drawn.draw(form), form.composeFrame({scale, false}));
        EXPECT_LE(d.largest, 2) << "scale " << scale;
        EXPECT_GT(caption->width(), 0);
        // A caption changed is drawn anew, not from the texture of the old one.
        caption->setCaption(plat::utf8ToSjis("歩く"));
        form.setOverlay(&menu);
        d = compare(drawn.draw(form), form.composeFrame({scale, false}));
        EXPECT_LE(d.largest, 2) << "scale " << scale << ", with the menu";
        form.setOverlay(nullptr);
    }
}

}  // namespace
