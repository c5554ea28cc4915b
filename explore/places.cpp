// SPDX-License-Identifier: MIT
// The place table and scene composition: which icons and exits each numbered place shows for
// the current flags, and the operations that put icons and arrows on the scene.
#include <exception>

#include "game/Unit1.h"
#include "game/strutil.h"
#include "platform/app.h"

namespace {

// "bg" and the place number in three digits; from 100 on the number alone.
std::string placeBackground(std::int32_t place) {
    std::string n = game::IntToStr(place);
    if (place >= 0 && place <= 9) return "bg00" + n;
    if (place >= 10 && place <= 99) return "bg0" + n;
    return "bg" + n;
}

// Runs the steps of a scene, each on its own: a picture that cannot be shown does not keep the
// rest of the place (its other icons, its exits, its arrows) from the player. The first error is
// raised again once the scene is complete, so that the caller reports it as usual (a script
// with its line); any further ones are reported here.
class SceneErrors {
  public:
    template <class Step>
    void run(Step&& step) {
        try {
            step();
        } catch (...) {
            if (first_)
                plat::app().guarded([] { throw; });
            else
                first_ = std::current_exception();
        }
    }
    void raise() const {
        if (first_) std::rethrow_exception(first_);
    }

  private:
    std::exception_ptr first_;
};

}  // namespace

void TForm1::showplace() {
    clearplace();
    SceneErrors errors;
    errors.run(
        [&] { ImagefromRS("Bg", bgname.empty() ? placeBackground(placeno) : bgname, "jpg"); });
    auto person = [&](int slot, const std::string& picture, int left, int top) {
        errors.run([&] { showppl(slot, picture, left, top); });
    };
    auto object = [&](int slot, const std::string& picture, int left, int top) {
        errors.run([&] { showobj(slot, picture, left, top); });
    };

    // The table. Each row places the icons of one place and sets its exits from the flags;
    // places 9 and 10 and numbers without a row have the background only.
    switch (placeno) {
        case 1:
            if (flags[1] == 1) person(1, "ppl1", 380, 212);
            if (flags[1] == 3) exit_u = 2;
            break;
        case 2:
            if (flags[11] > 0 && flags[13] != 1) person(1, "ppl12", 301, 266);
            if (flags[13] <= 0) exit_u = 3;
            if (flags[13] == 2) exit_u = 2001;
            break;
        case 3:
            person(1, "ppl2", 214, 242);
            if (flags[11] > 0) person(2, "ppl15", 489, 249);
            exit_l = 4;
            if (flags[11] > 0) exit_d = 2;
            break;
        case 4:
            if (flags[12] == 0 || flags[14] == 1) person(1, "ppl3", 361, 233);
            if (flags[14] == 0) {
                exit_r = 3;
                exit_l = 5;
            }
            break;
        case 5:
            person(1, "ppl4", 264, 215);
            exit_r = 4;
            if (flags[4] == 2 && flags[11] == 0) exit_u = 6;
            break;
        case 6:
            if (flags[5] == 0) person(1, "ppl5", 496, 214);
            if (flags[6] == 0) person(2, "ppl6", 331, 216);
            exit_l = 7;
            break;
        case 7:
            if (flags[7] == 0) person(1, "ppl7", 276, 277);
            if (flags[8] == 0) person(2, "ppl8", 324, 258);
            if (flags[9] == 0) person(3, "ppl9", 219, 258);
            exit_r = 6;
            exit_l = 8;
            break;
        case 8:
            if (flags[10] == 0) person(1, "ppl10", 232, 259);
            exit_r = 7;
            if (flags[10] == 1) exit_u = 8001;
            break;
        case 11:
            if (flags[15] == 1) object(1, "obj1", 107, 0);
            break;
        case 12:
            person(1, "ppl11", 127, 64);
            exit_l = 13;
            break;
        case 13:
            if (flags[17] == 0) {
                person(1, "ppl13", 326, 186);
                person(2, "ppl14", 400, 230);
            }
            exit_d = 12;
            break;
        case 14:
            // The whole window is one invisible object: any click there reads the last page.
            object(1, "", 0, 0);
            obj[1]->setWidth(600);
            obj[1]->setHeight(360);
            break;
        default:
            break;
    }

    if (mode == "koudou") showmove();
    errors.raise();
}

void TForm1::clearplace() {
    Bg->clearPicture();
    for (auto* icons : {&obj, &ppl}) {
        for (int n = 1; n <= 6; ++n) {
            plat::Image* icon = (*icons)[n];
            icon->clearPicture();
            // An icon that was sized by hand (the whole-window object of the last place) fits
            // its now empty picture again, so that no cleared icon keeps taking clicks.
            icon->setAutoSize(true);
            icon->setLeft(-1);
            icon->setTop(-1);
        }
    }
    exit_u = exit_r = exit_d = exit_l = 0;
    clearmove();
}

// An icon whose picture cannot be shown still stands where the person or object would, with
// the size the window's layout gives it, so that the player can click it and go on; the error
// then goes on to be reported.
void TForm1::placeUnreadableIcon(plat::Image* icon, int left, int top) {
    icon->setAutoSize(false);
    icon->setWidth(21);
    icon->setHeight(19);
    icon->setLeft(Bg->left() + left);
    icon->setTop(Bg->top() + top);
    icon->setEnabled(true);
}

void TForm1::showppl(int slot, const std::string& picture, int left, int top) {
    plat::Image* icon = ppl.at(static_cast<std::size_t>(slot));
    try {
        if (!picture.empty()) ImagefromRS(icon->name(), picture, "bmp");
    } catch (...) {
        placeUnreadableIcon(icon, left, top);
        throw;
    }
    icon->setAutoSize(true);
    icon->setLeft(Bg->left() + left);
    icon->setTop(Bg->top() + top);
    icon->setEnabled(true);
}

void TForm1::showobj(int slot, const std::string& picture, int left, int top) {
    plat::Image* icon = obj.at(static_cast<std::size_t>(slot));
    if (!picture.empty()) {
        try {
            ImagefromRS(icon->name(), picture, "bmp");
        } catch (...) {
            placeUnreadableIcon(icon, left, top);
            throw;
        }
        icon->setAutoSize(true);
    } else {
        // No picture: a small hand-sized area that the caller may stretch.
        icon->setAutoSize(false);
        icon->setWidth(2);
        icon->setHeight(2);
    }
    icon->setLeft(Bg->left() + left);
    icon->setTop(Bg->top() + top);
    icon->setEnabled(true);
}

void TForm1::showmove() {
    const std::pair<plat::Image*, std::int32_t> arrows[] = {
        {Move_u, exit_u}, {Move_r, exit_r}, {Move_d, exit_d}, {Move_l, exit_l}};
    for (auto [arrow, target] : arrows) {
        if (target > 0) {
            arrow->setVisible(true);
            arrow->setEnabled(true);
        }
    }
}

void TForm1::clearmove() {
    for (plat::Image* arrow : {Move_u, Move_r, Move_d, Move_l}) {
        arrow->setVisible(false);
        arrow->setEnabled(false);
    }
}
