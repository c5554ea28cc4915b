// SPDX-License-Identifier: MIT
// The game window: its 38 controls, start-up, the title sequence and shutdown.
#include "game/Unit1.h"

#include <cstdio>

#include "game/strutil.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/text.h"

using plat::rgb;

namespace {

// The pictures the window layout holds from the start are the built-in bitmaps of that name.
void layoutPicture(plat::Image* image, const char* resource) {
    // A missing bitmap or a decoding error is thrown inside guarded, so this one control stays
    // without a picture and the constructor goes on to the next.
    plat::app().guarded([&] {
        const plat::ResourceEntry* r = plat::findResource("BITMAP", resource);
        if (!r) throw plat::ResourceNotFound(std::string("Resource ") + resource + " not found");
        // The picture is stored under its lower-case name, so "MOVE_U" becomes "move_u". The cast
        // to unsigned char matters because tolower is undefined for negative char values.
        std::string lower = resource;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        image->setPicture(plat::decodeBmp({r->data, r->size}, std::string("resource ") + resource), lower);
    });
}

}  // namespace

// Builds every control and timer and ties their events to the methods; the opening state is set
// later, in FormCreate. Reordering the create calls changes which control covers which.
TForm1::TForm1() {
    using plat::Image;
    using plat::Label;
    const plat::Pixel white = rgb(255, 255, 255);
    const plat::Pixel grey = rgb(185, 186, 179);  // 11778745

    Chara = create<Image>("Chara", 217, 27, 166, 230);
    Chara->setTransparent(true);

    Clicklabel = create<Label>("Clicklabel", 0, 0, 600, 360, 11);
    Clicklabel->setColour(white);
    Clicklabel->onClick = [this] { ClicklabelClick(); };

    Meswin = create<Label>("Meswin", 103, 282, 394, 60, 13);
    Meswin->setColour(white);
    Meswin->onClick = [this] { MeswinClick(); };

    Bg = create<Image>("Bg", 0, 0, 600, 360);
    Bg->onClick = [this] { BgClick(); };

    // Each picture shares its rectangle with the label of the same number. The labels are created
    // later, so they lie on top, and they alone carry the mouse handlers.
    Comf2 = create<Image>("Comf2", 91, 254, 69, 17);
    Comf3 = create<Image>("Comf3", 166, 254, 69, 17);
    Comf4 = create<Image>("Comf4", 241, 254, 69, 17);
    Com2 = create<Label>("Com2", 91, 254, 69, 17, 13);
    Com3 = create<Label>("Com3", 166, 254, 69, 17, 13);
    Com4 = create<Label>("Com4", 241, 254, 69, 17, 13);
    for (Image* f : {Comf2, Comf3, Comf4}) {
        f->setVisible(false);
        f->setEnabled(false);
    }
    for (Label* c : {Com2, Com3, Com4}) {
        c->setColour(white);
        c->setAlignment(plat::Align::Center);
        c->setVerticalCenter(true);
        c->setVisible(false);
        c->setEnabled(false);
        // The handlers outlive the loop, so they capture the pointer c by value; a reference to
        // the loop variable would dangle.
        c->onMouseMove = [this, c] { ComMouseMove(c); };
        c->onMouseLeave = [this, c] { ComMouseLeave(c); };
    }
    Com2->onClick = [this] { Com2Click(); };
    Com3->onClick = [this] { Com3Click(); };
    Com4->onClick = [this] { Com4Click(); };

    // Slots count from 1, so obj[0] stays null. The tops are 25 apart: slot 1 is at 30, slot 6 at
    // 30 + 25 * 5 = 155. The generated names are what imageNamed looks up.
    for (int n = 1; n <= 6; ++n) {
        Image* o = create<Image>("obj" + std::to_string(n), 252, 30 + 25 * (n - 1), 21, 19);
        o->setTransparent(true);
        o->setAutoSize(true, false);
        o->onClick = [this, o] { ObjClick(o); };
        obj[n] = o;
    }
    for (int n = 1; n <= 6; ++n) {
        Image* p = create<Image>("ppl" + std::to_string(n), 290, 30 + 25 * (n - 1), 21, 19);
        p->setTransparent(true);
        p->setAutoSize(true, false);
        p->onClick = [this, p] { PplClick(p); };
        ppl[n] = p;
    }

    Move_u = create<Image>("Move_u", 271, 27, 58, 16);
    Move_r = create<Image>("Move_r", 557, 151, 16, 58);
    Move_l = create<Image>("Move_l", 27, 151, 16, 58);
    Move_d = create<Image>("Move_d", 271, 317, 58, 16);
    const std::pair<Image*, const char*> arrows[] = {
        {Move_u, "MOVE_U"}, {Move_r, "MOVE_R"}, {Move_l, "MOVE_L"}, {Move_d, "MOVE_D"}};
    for (auto [m, res] : arrows) {
        m->setTransparent(true);
        m->setVisible(false);
        m->setEnabled(false);
        layoutPicture(m, res);
        // m = m copies the pointer out of the structured binding, so the handler stays valid once
        // the loop and the arrows array are gone.
        m->onClick = [this, m = m] { MoveClick(m); };
        m->onMouseMove = [this, m = m] { MoveMouseMove(m); };
        m->onMouseLeave = [this, m = m] { MoveMouseLeave(m); };
    }

    // Surrounds Meswin: it spans x 88 to 513 and y 271 to 349, against 103 to 497 and 282 to 342
    // for the label.
    meswin_f = create<Image>("meswin_f", 88, 271, 425, 78);
    meswin_f->setVisible(false);
    meswin_f->setEnabled(false);
    layoutPicture(meswin_f, "MESWINDOW");

    scrollcaption_s = create<Label>("scrollcaption_s", 64, 308, 72, 13, 13);
    scrollcaption = create<Label>("scrollcaption", 64, 289, 72, 13, 13);
    scrollcaption_f = create<Label>("scrollcaption_f", 64, 327, 72, 13, 13);
    scrollcaption_s->setColour(grey);
    scrollcaption->setColour(rgb(0, 0, 0));
    scrollcaption_f->setColour(grey);
    for (Label* s : {scrollcaption_s, scrollcaption, scrollcaption_f}) {
        s->setCaption("scrollcaption");
        s->setAutoSize(true, false);
        s->setVisible(false);
        s->setEnabled(false);
    }

    Com1 = create<Label>("Com1", 13, 326, 96, 25, 13);
    Com1->setColour(rgb(37, 36, 34));  // 2237477
    Com1->setTransparent(false);
    Com1->setBackColour(white);
    Com1->setAlignment(plat::Align::Center);
    Com1->setVerticalCenter(true);
    Com1->setCaption(plat::utf8ToSjis("コマンド"));
    Com1->setVisible(false);
    Com1->setEnabled(false);

    // Here the picture is created after its label, with the same rectangle, so Comf1 rather than
    // Com1 carries the click and mouse handlers.
    Comf1 = create<Image>("Comf1", 13, 326, 96, 25);
    Comf1->setTransparent(true);
    Comf1->setVisible(false);
    Comf1->setEnabled(false);
    layoutPicture(Comf1, "COMF");
    Comf1->onClick = [this] { Com1Click(); };
    Comf1->onMouseMove = [this] { ComMouseMove(Comf1); };
    Comf1->onMouseLeave = [this] { ComMouseLeave(Comf1); };

    Pagecursor = create<Label>("Pagecursor", 487, 328, 12, 12, 12);
    Pagecursor->setColour(white);
    Pagecursor->setCaption(plat::utf8ToSjis("▼"));
    Pagecursor->setVisible(false);

    Memo1 = create<plat::Memo>("Memo1", 24, 30, 193, 41);
    Memo1->setVisible(false);
    Memo1->setEnabled(false);

    // scrolltimer and titletimer are created stopped, and FormCreate starts them once the title
    // state is set; comtimer and miditimer are created running.
    scrolltimer = std::make_unique<plat::Timer>("scrolltimer", 1, false);
    scrolltimer->onTimer = [this] { scrolltimerTimer(); };
    titletimer = std::make_unique<plat::Timer>("titletimer", 1, false);
    titletimer->onTimer = [this] { titletimerTimer(); };
    comtimer = std::make_unique<plat::Timer>("comtimer", 1, true);
    comtimer->onTimer = [this] { comtimerTimer(); };
    miditimer = std::make_unique<plat::Timer>("miditimer", 80, true);
    miditimer->onTimer = [this] { miditimerTimer(); };

    onKeyPress = [this](char key) { FormKeyPress(key); };
}

TForm1::~TForm1() {
    // The timers go first, so that no handler runs on a half-destroyed form.
    scrolltimer.reset();
    titletimer.reset();
    comtimer.reset();
    miditimer.reset();
    // Members are destroyed in reverse order of declaration, which would free the player before
    // the timers. Resetting it here, after them, means no timer handler can meet a freed player.
    midiplay.reset();
}

void TForm1::FormCreate() {
    plat::Application& a = plat::app();
    // Each step that fails is reported and the rest of start-up goes on, so the window stays
    // usable without a sound, the title picture or the music.
    wavememory();
    midiplay.reset(new midi::TMidiPlayV());
    a.guarded([&] { ImagefromRS("Bg", "title", "jpg"); });
    // Fitted to no picture Bg would be 0 x 0, and gamestart keeps whatever size it has for every
    // background after the title: without its picture it stays the window's size.
    if (Bg->picture()) Bg->setAutoSize(true);
    // Starts the picture far above the window; titletimerTimer later brings it down to 0.
    Bg->setTop(-1640);
    titlescroll = 57;
    titletick = 0;
    // Without Size and Maximize the window can be neither resized nor maximised.
    auto& menu = systemMenu();
    // The first removal shifts the later entries down by one, so index 3 in the second is the
    // entry that began at index 4. The size checks keep a shorter menu from being erased past its
    // end.
    if (menu.size() > 2) menu.erase(menu.begin() + 2);
    if (menu.size() > 3) menu.erase(menu.begin() + 3);
    mesbusy = false;
    mode = "title";
    // Clicklabel was created near the bottom of the stack. Raised, its 600 x 360 area covers the
    // other controls, so clicks on the title reach ClicklabelClick.
    bringToFront(Clicklabel);
    storyno = 1;
    captiontop = 88;
    storymode = true;
    mesname = "story" + game::IntToStr(storyno);
    mesline = 0;
    scrolltimer->setEnabled(true);
    titletimer->setEnabled(true);
    a.guarded([&] {
        playmidi("1");
        midifadein();
    });
    scrollcaption->setCaption("Velmora");
    scrollcaption_s->setCaption("Velmora");
    // Measured after the caption is set, because the label sizes itself to its text. An outer
    // width of 606 and a caption 80 wide give 303 - 40 = 263. Both labels take the same position
    // and so start exactly on top of each other.
    int left = outerWidth() / 2 - scrollcaption->width() / 2;
    for (plat::Label* s : {scrollcaption, scrollcaption_s}) {
        s->setLeft(left);
        s->setTop(88);
        s->setVisible(true);
        s->setEnabled(true);
    }
    scrollcount = 0;
    scrollcount_s = 0;
}

void TForm1::FormDestroy() {
    for (Effect* e : {&se_sand, &se_memory, &se_book, &se_walk, &se_move}) {
        e->data.clear();
        // The sound is shared, so this drops only the form's own reference to it.
        e->sound.reset();
    }
}

void TForm1::gameclose() { close(); }

void TForm1::titletimerTimer() {
    const int L = mesline;
    const int T = Bg->top();
    if (L == 16) {
        ++titletick;
        if (titletick > 530) gamestart();
    } else if (T == 0 && L < 16) {
        ++titletick;
        if ((L == 15 && titletick == 582) || (L < 15 && titletick >= 596)) {
            // The counter restarts even when the page fails, so the title goes on.
            titletick = 0;
            messagestart();
        }
    } else if (L < 12) {
        ++titletick;
        if (titletick >= 490) {
            titletick = 0;
            messagestart();
        }
    } else {
        scrollcaption->setColour(rgb(255, 255, 255));
        // The step shrinks by one each tick, from 57 to no less than 1. From -1640, 52 ticks add
        // 57 + 56 + ... + 6 = 1638 and reach -2; the next step of 5 would give 3, which is cut to
        // 0. Exactly 0 is needed, as the branch that continues the pages tests for it.
        int top = T + titlescroll;
        titlescroll = std::max(titlescroll - 1, 1);
        if (top > 0) top = 0;
        Bg->setTop(top);
    }
}

plat::Image* TForm1::imageNamed(const std::string& name) const {
    // The cast gives nullptr both for an unknown name and for a control of another type, such as
    // the label "Com2", so callers must check the result.
    return dynamic_cast<plat::Image*>(find(name));
}
