// SPDX-License-Identifier: MIT
// What the window draws again: an operation that changes nothing costs no repaint, a change
// marks the area it touches and no more, and drawing only that area gives the frame that
// drawing everything would.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/form.h"
#include "platform/text.h"

namespace {

using plat::Rect;

// A bitmap in stripes of two colours, its bottom-left pixel (the key colour) in a third.
plat::PicturePtr striped(int w, int h, plat::Pixel a, plat::Pixel b) {
    // The picture has no padding: row y starts at y * w, and row h - 1 is the bottom one, which
    // the key pixels below rely on.
    auto p = std::make_shared<plat::Picture>();
    p->width = w;
    p->height = h;
    p->pixels.resize(static_cast<std::size_t>(w) * h);
    // Cells three pixels wide and two high alternate: (0,0) gives 0 and so b, (3,0) gives 1 and so
    // a, (3,2) gives 2 and so b again. A part drawn out of place or left stale therefore seldom
    // matches the right pixels by chance.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->pixels[static_cast<std::size_t>(y) * w + x] = (x / 3 + y / 2) % 2 ? a : b;
    p->pixels[static_cast<std::size_t>(h - 1) * w] = plat::rgb(255, 0, 255);
    // Every fourth pixel of the bottom row takes the key colour too, so a picture drawn as
    // transparent has holes with other pixels between them, not just one clear corner.
    for (int x = 0; x < w; x += 4)
        p->pixels[static_cast<std::size_t>(h - 1) * w + x] = plat::rgb(255, 0, 255);
    return p;
}

// A window laid out like the game's: a background, a transparent icon, an opaque button with a
// transparent frame over it, a caption, a hidden label, an empty picture and the text box.
struct Window {
    // Controls stack in the order they are created, later ones on top. The tests count on this:
    // the frame lies over the button, and both lie over the background.
    Window() {
        bg = form.create<plat::Image>("bg", 0, 0, 600, 360);
        bg->setPicture(striped(600, 360, plat::rgb(40, 60, 90), plat::rgb(70, 50, 30)), "bg");
        icon = form.create<plat::Image>("icon", 280, 120, 30, 40);
        icon->setTransparent(true);
        icon->setAutoSize(true);
        icon->setPicture(striped(30, 40, plat::rgb(200, 0, 0), plat::rgb(0, 200, 0)), "icon");
        empty = form.create<plat::Image>("empty", 10, 10, 0, 0);
        caption = form.create<plat::Label>("caption", 150, 88, 72, 13, 13);
        // With auto-size on, the label's bounds follow its text, so a new caption can change the
        // area it covers as well as its pixels.
        caption->setAutoSize(true);
        caption->setCaption(plat::utf8ToSjis("砂の丘を\r\nひとつ越えると"));
        hidden = form.create<plat::Label>("hidden", 400, 200, 60, 20, 13);
        hidden->setCaption("hidden");
        hidden->setVisible(false);
        button = form.create<plat::Label>("button", 13, 326, 96, 25, 13);
        button->setTransparent(false);
        button->setBackColour(plat::rgb(255, 255, 255));
        button->setAlignment(plat::Align::Center);
        button->setVerticalCenter(true);
        button->setCaption(plat::utf8ToSjis("歩く"));
        buttonFrame = form.create<plat::Image>("buttonFrame", 13, 326, 96, 25);
        buttonFrame->setTransparent(true);
        // The second colour is the key colour itself, so about half the frame's cells are clear
        // and the button shows through them. Leaving the button out under its frame would give a
        // wrong picture.
        buttonFrame->setPicture(striped(96, 25, plat::rgb(10, 10, 10), plat::rgb(255, 0, 255)),
                                "frame");
        memo = form.create<plat::Memo>("memo", 24, 30, 193, 41);
        memo->setVisible(false);
        // Draws the first whole frame and leaves the form with nothing to repaint. Without it
        // every test would start dirty, and no later change could be told from the first drawing.
        form.compose(frame);
    }
    plat::Form form;
    plat::Picture frame;
    plat::Image *bg, *icon, *empty, *buttonFrame;
    plat::Label *caption, *hidden, *button;
    plat::Memo* memo;
};

// One named operation on a window. The name is what a failing check prints; the operation may draw
// on captured test state as well as on the window it is given.
struct Case {
    std::string what;
    std::function<void(Window&)> op;
};

// The window drawn the plain way: the background, then every shown control bottom first, then
// the overlay's; what composing must give, however much of it it leaves out.
plat::Picture drawnWhole(const plat::Form& form, const plat::View& view = {}) {
    // Starts from an empty picture and asks the form for no dirty area, so it can't share a
    // mistake in the form's bookkeeping. At scale 2 the picture is twice as wide and twice as high
    // as the client area.
    plat::Picture p;
    p.width = plat::Form::kClientWidth * view.scale;
    p.height = plat::Form::kClientHeight * view.scale;
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
    // The clip stays in window units at any scale; the view passed alongside it carries the
    // scaling.
    const Rect all = plat::Form::clientRect();
    plat::fillRect(p, all, form.background, view);
    // The overlay comes second so that it lands on top of the form. A form without an overlay
    // gives null here, which is skipped.
    for (const plat::Form* f : {&form, static_cast<const plat::Form*>(form.overlay())})
        if (f)
            for (const plat::Control* c : f->stacking())
                if (c->drawn() && c->visible()) c->draw(p, all, view);
    return p;
}

}  // namespace

// Each case must pass two checks: the form reports nothing dirty, and composing into the frame
// already drawn returns an empty region. The second would catch drawing that the dirty flag
// doesn't admit to.
TEST(FormRepaint, OperationsThatChangeNothingCostNothing) {
    const std::vector<Case> cases = {
        {"bounds set to what they are",
         [](Window& w) {
             w.caption->setBounds(w.caption->left(), w.caption->top(), w.caption->width(),
                                  w.caption->height());
         }},
        {"showing what is shown", [](Window& w) { w.icon->setVisible(true); }},
        {"hiding what is hidden", [](Window& w) { w.hidden->setVisible(false); }},
        {"enabling and disabling",
         [](Window& w) {
             w.caption->setEnabled(false);
             w.icon->setEnabled(true);
         }},
        {"the same caption", [](Window& w) { w.caption->setCaption(w.caption->caption()); }},
        {"the same colour", [](Window& w) { w.caption->setColour(w.caption->colour()); }},
        {"the same style", [](Window& w) { w.caption->setStyle(w.caption->style()); }},
        {"the same alignment and centring",
         [](Window& w) {
             w.button->setAlignment(plat::Align::Center);
             w.button->setVerticalCenter(true);
         }},
        {"the same transparency and back colour",
         [](Window& w) {
             w.button->setTransparent(false);
             w.button->setBackColour(plat::rgb(255, 255, 255));
             w.icon->setTransparent(true);
         }},
        {"the same picture again",
         [](Window& w) { w.icon->setPicture(w.icon->picture(), w.icon->pictureName()); }},
        {"clearing a picture that is empty", [](Window& w) { w.empty->clearPicture(); }},
        {"bringing the topmost control to the front",
         [](Window& w) { w.form.bringToFront(w.form.stacking().back()); }},
        {"sending the bottom control to the back",
         [](Window& w) { w.form.sendToBack(w.form.stacking().front()); }},
        // The command bar's way: the button, then its frame, to the front, on every tick.
        {"bringing a control and then the one over it to the front",
         [](Window& w) {
             // The first call alone puts the button over its frame, and the second puts the frame
             // back on top. Both have passed the text box, created last but never drawn, so the
             // order of what is drawn ends as it began. Marking on each call, without looking at
             // the net result, would fail this case.
             w.form.bringToFront(w.button);
             w.form.bringToFront(w.buttonFrame);
         }},
        {"changing a hidden control",
         [](Window& w) {
             // The label stays hidden through all of these, so none of them can alter a pixel. Its
             // new state matters only once it is shown, which marks its bounds then.
             w.hidden->setCaption("other");
             w.hidden->setColour(plat::rgb(1, 2, 3));
             w.hidden->setLeft(0);
             w.form.bringToFront(w.hidden);
         }},
        {"the text box, which is never drawn",
         [](Window& w) {
             w.memo->setText("a\r\nb");
             w.memo->setVisible(true);
             w.memo->setLeft(0);
         }},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, since the operations leave their changes behind and one
        // case's dirt would be blamed on the next.
        Window w;
        c.op(w);
        EXPECT_FALSE(w.form.dirty()) << c.what;
        EXPECT_TRUE(w.form.compose(w.frame).empty()) << c.what;
    }
}

// The expected area is the union of where the control was and where it is. A caption moving from
// row 88 to row 82 must have both places drawn: the new one to show it and the old one to wipe it
// out.
TEST(FormRepaint, AChangeMarksTheAreaItTouches) {
    struct Touch {
        std::string what;
        std::function<void(Window&)> op;
        std::function<Rect(Window&)> before;  // what the area must hold, known before the change
        std::function<Rect(Window&)> after;   // and after it
    };
    // For changes that leave the bounds alone. An empty rectangle adds nothing to the union, so
    // the area after the change decides by itself.
    auto none = [](Window&) { return Rect{}; };
    const std::vector<Touch> cases = {
        {"a caption moving up", [](Window& w) { w.caption->setTop(w.caption->top() - 6); },
         [](Window& w) { return w.caption->bounds(); },
         [](Window& w) { return w.caption->bounds(); }},
        {"a new colour", [](Window& w) { w.button->setColour(plat::rgb(233, 232, 230)); }, none,
         [](Window& w) { return w.button->bounds(); }},
        {"a longer caption",
         [](Window& w) { w.caption->setCaption(plat::utf8ToSjis("ずいぶん長く歩いてきたようだ")); },
         [](Window& w) { return w.caption->bounds(); },
         [](Window& w) { return w.caption->bounds(); }},
        {"hiding an icon", [](Window& w) { w.icon->setVisible(false); }, none,
         [](Window& w) { return w.icon->bounds(); }},
        {"showing a hidden label", [](Window& w) { w.hidden->setVisible(true); }, none,
         [](Window& w) { return w.hidden->bounds(); }},
        {"a smaller picture in a control that fits it",
         [](Window& w) { w.icon->setPicture(striped(10, 12, 0xFF000000u, 0xFFFFFFFFu), "small"); },
         [](Window& w) { return w.icon->bounds(); }, [](Window& w) { return w.icon->bounds(); }},
        {"the frame sent behind the button", [](Window& w) { w.form.sendToBack(w.buttonFrame); },
         none, [](Window& w) { return w.buttonFrame->bounds(); }},
        {"a caption moved partly out of the window", [](Window& w) { w.caption->setLeft(-20); },
         [](Window& w) { return w.caption->bounds(); },
         [](Window& w) { return w.caption->bounds().intersected(plat::Form::clientRect()); }},
    };
    for (const Touch& c : cases) {
        Window w;
        // Has to be read before the operation runs, because afterwards the control no longer knows
        // its old bounds.
        Rect must = c.before(w);
        c.op(w);
        must = must.united(c.after(w));
        Rect area = w.form.dirtyArea();
        EXPECT_TRUE(area.contains(must)) << c.what;
        // Nothing else changed: the area is no bigger than what the change touched, and far
        // from the whole window.
        EXPECT_EQ(area, must.intersected(plat::Form::clientRect())) << c.what;
        // Composing reports the same area it was asked to draw and leaves the form clean again.
        EXPECT_EQ(w.form.compose(w.frame).bounds(), area) << c.what;
        EXPECT_FALSE(w.form.dirty()) << c.what;
    }
}

// Random operations reach combinations that the hand-written cases don't, such as a hidden control
// moved, restacked and then shown between two frames.
TEST(FormRepaint, DrawingOnlyWhatChangedGivesTheWholeFrame) {
    Window w;
    // A fixed seed makes every run take the same steps, so a failure at a given step can be
    // repeated.
    std::mt19937 rng(20240615);
    // Gives a number from 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // The operations below pick by literal counts: 7 controls, 3 labels, 4 texts and 3 pictures.
    // Change those numbers along with these lists, or new entries are never picked and removed
    // ones are read past the end.
    std::vector<plat::Control*> drawn = {w.bg,     w.icon,   w.empty,      w.caption,
                                         w.hidden, w.button, w.buttonFrame};
    std::vector<plat::Label*> labels = {w.caption, w.hidden, w.button};
    const std::vector<std::string> texts = {"", "a", plat::utf8ToSjis("砂の丘"),
                                            plat::utf8ToSjis("一行目\r\n二行目の方が長い")};
    // Two sizes make the auto-sized icon change shape, and the null entry stands for clearing the
    // picture. The moves below run from -30 to 629 across and -30 to 389 down, so controls also
    // cross the window's edges.
    const std::vector<plat::PicturePtr> pictures = {
        striped(30, 40, plat::rgb(200, 0, 0), plat::rgb(0, 200, 0)),
        striped(58, 16, plat::rgb(0, 0, 200), plat::rgb(250, 250, 0)), nullptr};
    const std::vector<Case> ops = {
        {"move", [&](Window&) { drawn[pick(7)]->setLeft(pick(660) - 30); }},
        {"move vertically", [&](Window&) { drawn[pick(7)]->setTop(pick(420) - 30); }},
        {"show or hide", [&](Window&) { drawn[pick(7)]->setVisible(pick(2)); }},
        {"to the front", [&](Window& win) { win.form.bringToFront(drawn[pick(7)]); }},
        {"to the back", [&](Window& win) { win.form.sendToBack(drawn[pick(7)]); }},
        {"caption", [&](Window&) { labels[pick(3)]->setCaption(texts[pick(4)]); }},
        {"colour", [&](Window&) { labels[pick(3)]->setColour(plat::rgb(pick(2) * 255, 40, 200)); }},
        {"style",
         [&](Window&) {
             labels[pick(3)]->setStyle(pick(2) ? plat::FontStyle::Bold : plat::FontStyle::Regular);
         }},
        {"label look",
         [&](Window&) {
             plat::Label* l = labels[pick(3)];
             l->setTransparent(pick(2));
             l->setBackColour(plat::rgb(255, pick(2) * 255, 255));
             l->setAlignment(pick(2) ? plat::Align::Center : plat::Align::Left);
         }},
        {"picture",
         [&](Window& win) {
             plat::Image* img = pick(2) ? win.icon : win.empty;
             plat::PicturePtr p = pictures[pick(3)];
             if (p)
                 img->setPicture(p, "p");
             else
                 img->clearPicture();
         }},
        {"transparency", [&](Window& win) { win.icon->setTransparent(pick(2)); }},
    };
    // The frame is carried from step to step and never wiped, so an area missed once stays wrong
    // and shows up at that step's comparison.
    for (int step = 0; step < 400; ++step) {
        // One to three operations between frames, as several handlers may run in one turn.
        std::string done;
        for (int n = 1 + pick(3); n > 0; --n) {
            const Case& op = ops[pick(static_cast<int>(ops.size()))];
            op.op(w);
            done += op.what + " ";
        }
        w.form.compose(w.frame);
        // Two comparisons with different aims: the partly redrawn frame against the form's own
        // full drawing finds areas that were not marked, and that full drawing against the plain
        // one finds controls wrongly left out. ASSERT stops at the first bad step, since later
        // ones would only inherit the damage.
        plat::Picture whole = w.form.composeFrame();
        ASSERT_TRUE(w.frame.pixels == whole.pixels) << "step " << step << " after: " << done;
        ASSERT_TRUE(whole.pixels == drawnWhole(w.form).pixels)
            << "step " << step << " after: " << done;
    }
}

TEST(FormRepaint, ChangesFarApartAreDrawnApart) {
    Window w;
    // A caption leaving at the top and the button changing at the bottom: what lies between
    // them is neither drawn nor shown again.
    w.caption->setTop(80);
    w.button->setColour(plat::rgb(200, 0, 0));
    // A copy taken before composing, which clears the form's own region. The caption moves eight
    // rows, so its old and new places overlap and make one rectangle; the button makes the second.
    const plat::Region area = w.form.dirtyRegion();
    EXPECT_EQ(area.rects().size(), 2u);
    EXPECT_FALSE(area.contains(300, 200));
    // Row 200, column 300 of a frame 600 wide: index 120300.
    const std::size_t between = 200 * 600 + 300;
    // Plants a colour that no control here draws. If it is still there after composing, that pixel
    // was not touched.
    w.frame.pixels[between] = plat::rgb(1, 2, 3);
    const plat::Region drawn = w.form.compose(w.frame);
    EXPECT_EQ(drawn.rects(), area.rects());
    EXPECT_EQ(w.frame.pixels[between], plat::rgb(1, 2, 3));
    // Puts the right pixel back, or the planted one would fail the whole-frame comparison.
    w.frame.pixels[between] = w.form.composeFrame().pixels[between];
    EXPECT_TRUE(w.frame.pixels == drawnWhole(w.form).pixels);
}

// Each look changes what covers what, then controls under and over the cover are altered and the
// result is compared with the plain drawing. Treating something partly clear as opaque would lose
// what lies beneath it.
TEST(FormRepaint, WhatACoveringControlHidesIsLeftOutAndTheFrameIsTheSame) {
    // The menu's way: a half-clear veil over the window and an opaque box on it.
    struct Menu {
        Menu() {
            // Created first, so it lies under the box.
            veil = form.create<plat::Panel>("veil", 0, 0, 600, 360, 0x80000000u);
            box = form.create<plat::Panel>("box", 200, 100, 200, 100, plat::rgb(0, 0, 0));
        }
        plat::Form form;
        plat::Panel *veil, *box;
    };
    struct Look {
        std::string what;
        std::function<void(Window&, Menu&)> set;
    };
    const std::vector<Look> looks = {
        {"the opaque background picture", [](Window&, Menu&) {}},
        {"a keyed bitmap as the background", [](Window& w, Menu&) { w.bg->setTransparent(true); }},
        {"a background smaller than its control",
         [](Window& w, Menu&) {
             // The bitmap is now 300 by 200 in a control of 600 by 360, so the control's bounds
             // and its picture no longer agree in size.
             w.bg->setPicture(striped(300, 200, plat::rgb(9, 9, 9), plat::rgb(90, 90, 90)), "s");
         }},
        {"no background picture", [](Window& w, Menu&) { w.bg->clearPicture(); }},
        {"an opaque label over the icon",
         [](Window& w, Menu&) { w.button->setBounds(270, 110, 60, 60); }},
        {"a label with a half-clear back colour",
         [](Window& w, Menu&) {
             // The button now spans 270 to 330 across and 110 to 170 down, wholly over the icon at
             // 280 to 310 and 120 to 160. With a half-clear back colour the icon still shows
             // through and must be drawn.
             w.button->setBounds(270, 110, 60, 60);
             w.button->setBackColour(0x80FFFFFFu);
         }},
        {"a half-clear veil over the window", [](Window& w, Menu& m) { w.form.setOverlay(&m.form); }},
        {"an opaque box in the overlay",
         [](Window& w, Menu& m) {
             w.form.setOverlay(&m.form);
             // With the veil gone, only the opaque box covers anything: the icon lies wholly under
             // it, while most of the window stays in view.
             m.veil->setVisible(false);
         }},
    };
    for (const plat::View view : {plat::View{1, false}, plat::View{2, true}})
        for (const Look& look : looks) {
            Window w;
            Menu menu;
            look.set(w, menu);
            plat::Picture frame;
            // The window's constructor has already composed into another picture, so in the first
            // look nothing is dirty here. A picture that is still empty must be drawn whole all
            // the same.
            w.form.compose(frame, view);
            // Changes under and over what covers them draw the pixels the plain way draws.
            w.caption->setTop(w.caption->top() + 7);
            w.icon->setLeft(w.icon->left() - 5);
            // Changes the window only in the looks that set the overlay; in the others the menu is
            // not attached.
            menu.box->setColour(plat::rgb(0, 0, 40));
            w.form.compose(frame, view);
            EXPECT_TRUE(frame.pixels == drawnWhole(w.form, view).pixels)
                << look.what << " at scale " << view.scale;
            // The menu is declared after the window and so destroyed before it. Detaching it here
            // keeps the window's form from pointing at a form that is gone.
            w.form.setOverlay(nullptr);
        }
}
