// SPDX-License-Identifier: MIT
// The frame at a whole scale: text drawn at that size (crisp, not the 600 x 360 frame blown up),
// pictures enlarged by whole pixels or filtered, the overlay drawn over everything, and drawing
// only what changed giving the frame that drawing everything would. Where the frame lies in a
// window, and the default scale for a desktop.
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/text.h"
#include "platform/viewport.h"
#include "support/test_pictures.h"

namespace {

plat::PicturePtr gradient(int w, int h, plat::Picture::Kind kind) {
    return testsupport::patternPicture(w, h, kind);
}

// The game's kinds of control: a JPEG background, a keyed icon, a caption and a button.
struct Window {
    Window() {
        bg = form.create<plat::Image>("bg", 0, 0, 600, 360);
        bg->setPicture(gradient(600, 360, plat::Picture::Kind::Jpeg), "bg");
        icon = form.create<plat::Image>("icon", 280, 120, 30, 40);
        icon->setTransparent(true);
        icon->setPicture(gradient(30, 40, plat::Picture::Kind::Bitmap), "icon");
        caption = form.create<plat::Label>("caption", 150, 88, 200, 30, 13);
        caption->setCaption(plat::utf8ToSjis("砂の丘を\r\nひとつ越えると"));
        caption->setColour(plat::rgb(255, 255, 255));
        button = form.create<plat::Label>("button", 13, 326, 96, 25, 13);
        button->setTransparent(false);
        button->setAlignment(plat::Align::Center);
        button->setVerticalCenter(true);
        button->setCaption(plat::utf8ToSjis("歩く"));
    }
    plat::Form form;
    plat::Image *bg, *icon;
    plat::Label *caption, *button;
};

// How many of the 2 x 2 blocks of `area` (layout coordinates) in a frame at scale 2 hold more
// than one colour: none in a 600 x 360 frame enlarged pixel by pixel.
int mixedBlocks(const plat::Picture& f, const plat::Rect& area) {
    int mixed = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const plat::Pixel p = f.at(2 * x, 2 * y);
            if (f.at(2 * x + 1, 2 * y) != p || f.at(2 * x, 2 * y + 1) != p ||
                f.at(2 * x + 1, 2 * y + 1) != p)
                ++mixed;
        }
    return mixed;
}

}  // namespace

TEST(ScaledFrame, TextIsDrawnAtTheScaleAndPicturesByWholePixels) {
    Window w;
    const plat::Picture one = w.form.composeFrame();
    const plat::Picture two = w.form.composeFrame({2, false});
    ASSERT_EQ(two.width, 1200);
    ASSERT_EQ(two.height, 720);
    // Where only pictures lie, every frame pixel repeats the layout's pixel.
    for (const plat::Rect& r : {plat::Rect{0, 200, 270, 320}, plat::Rect{280, 120, 310, 160}})
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_EQ(two.at(2 * x + 1, 2 * y + 1), one.at(x, y)) << x << "," << y;
    // The text has edges finer than the layout's pixels, in the caption and on the button.
    EXPECT_GT(mixedBlocks(two, w.caption->bounds()), 50);
    EXPECT_GT(mixedBlocks(two, w.button->bounds()), 10);
    EXPECT_EQ(mixedBlocks(two, {0, 200, 270, 320}), 0);
}

TEST(ScaledFrame, SmoothPicturesBlendNeighboursAndKeepFlatAreasAsTheyAre) {
    plat::Form form;
    auto flat = std::make_shared<plat::Picture>();
    flat->width = 600;
    flat->height = 360;
    flat->kind = plat::Picture::Kind::Jpeg;
    flat->pixels.assign(600 * 360, plat::rgb(90, 120, 30));
    // A black and white checkerboard in the middle.
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x)
            flat->pixels[static_cast<std::size_t>(y) * 600 + x] =
                (x + y) % 2 ? plat::rgb(255, 255, 255) : plat::rgb(0, 0, 0);
    form.create<plat::Image>("bg", 0, 0, 600, 360)->setPicture(flat, "bg");
    const plat::Picture sharp = form.composeFrame({3, false});
    const plat::Picture smooth = form.composeFrame({3, true});
    EXPECT_EQ(smooth.at(30, 600), plat::rgb(90, 120, 30));
    EXPECT_EQ(smooth.at(1790, 1070), plat::rgb(90, 120, 30));
    int grey = 0;
    for (int y = 303; y < 327; ++y)
        for (int x = 303; x < 327; ++x) {
            const int r = (smooth.at(x, y) >> 16) & 255;
            if (r > 40 && r < 215) ++grey;
            const int s = (sharp.at(x, y) >> 16) & 255;
            EXPECT_TRUE(s == 0 || s == 255);
        }
    EXPECT_GT(grey, 24 * 24 / 2) << "filtering blends black and white neighbours";
}

TEST(ScaledFrame, DrawingWhatChangedAtAScaleGivesTheWholeFrame) {
    for (const plat::View view : {plat::View{2, false}, plat::View{3, true}}) {
        Window w;
        plat::Picture frame;
        w.form.compose(frame, view);
        w.caption->setTop(120);
        w.icon->setLeft(300);
        w.button->setCaption(plat::utf8ToSjis("進む"));
        const plat::Region drawn = w.form.compose(frame, view);
        EXPECT_FALSE(drawn.empty());
        EXPECT_TRUE(w.form.compose(frame, view).empty()) << "nothing changed since";
        const plat::Picture whole = w.form.composeFrame(view);
        ASSERT_EQ(frame.pixels.size(), whole.pixels.size());
        EXPECT_TRUE(frame.pixels == whole.pixels) << "scale " << view.scale;
    }
}

TEST(ScaledFrame, TheOverlayIsDrawnOverTheWindowAndItsChangesAreTracked) {
    Window w;
    plat::Form overlay;
    auto* veil = overlay.create<plat::Panel>("veil", 0, 0, 600, 360, 0x80000000u);
    auto* box = overlay.create<plat::Panel>("box", 200, 100, 200, 100, plat::rgb(0, 0, 0));
    plat::Picture frame;
    w.form.compose(frame, {2, false});
    const plat::Pixel before = frame.at(20, 20);
    w.form.setOverlay(&overlay);
    EXPECT_EQ(w.form.compose(frame, {2, false}).bounds(), plat::Form::clientRect());
    EXPECT_EQ(frame.at(500, 300), plat::rgb(0, 0, 0));
    // Half-strength black over the picture.
    EXPECT_NEAR((frame.at(20, 20) >> 16) & 255, ((before >> 16) & 255) / 2, 1);
    box->setColour(plat::rgb(255, 255, 255));
    EXPECT_EQ(w.form.compose(frame, {2, false}).bounds(), box->bounds());
    EXPECT_EQ(frame.at(500, 300), plat::rgb(255, 255, 255));
    (void)veil;
    w.form.setOverlay(nullptr);
    w.form.compose(frame, {2, false});
    EXPECT_EQ(frame.at(20, 20), before);
}

TEST(Viewport, TheFrameLiesCentredAtTheLargestWholeScaleThatFits) {
    const struct {
        int width, height, scale, left, top;
    } cases[] = {
        {600, 360, 1, 0, 0},     {1200, 720, 2, 0, 0},    {800, 600, 1, 100, 120},
        {1920, 1080, 3, 60, 0},  {3840, 2160, 6, 120, 0}, {1366, 768, 2, 83, 24},
        {500, 300, 1, -50, -30},
    };
    for (const auto& c : cases) {
        const plat::Viewport v = plat::fitViewport(c.width, c.height);
        EXPECT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(v.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(v.top, c.top) << c.width << "x" << c.height;
    }
    // Window pixels to layout points: the same control at every scale; nothing on the bars.
    const plat::Viewport full = plat::fitViewport(1920, 1080);
    int x = 0, y = 0;
    ASSERT_TRUE(full.toLayout(60 + 3 * 290 + 2, 3 * 40 + 1, x, y));
    EXPECT_EQ(x, 290);
    EXPECT_EQ(y, 40);
    EXPECT_FALSE(full.toLayout(59, 500, x, y));
    EXPECT_FALSE(full.toLayout(1860, 500, x, y));
    ASSERT_TRUE(full.toLayout(1859, 1079, x, y));
    EXPECT_EQ(x, 599);
    EXPECT_EQ(y, 359);
}

TEST(Viewport, TheDefaultScaleFitsTwoThirdsOfTheDesktop) {
    const struct {
        int width, height, scale;
    } cases[] = {{800, 600, 1},   {1366, 768, 1},  {1920, 1080, 2},
                 {2560, 1440, 2}, {3840, 2160, 4}, {7680, 4320, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::fittingScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}
