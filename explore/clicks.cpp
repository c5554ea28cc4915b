// SPDX-License-Identifier: MIT
// Clicks on people, objects and exit arrows in action mode, and the arrows' hover pictures.
#include <cctype>

#include "game/Unit1.h"
#include "game/strutil.h"

namespace {

// The slot digit is the last character of an icon's control name (obj3, ppl6).
std::string slotOf(const plat::Control* icon) {
    const std::string& n = icon->name();
    return n.empty() ? std::string() : n.substr(n.size() - 1);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void TForm1::MoveClick(plat::Control* Sender) {
    playeffect(se_move);
    bgname.clear();
    const std::string& arrow = Sender->name();
    std::int32_t target = 0;
    if (arrow == "Move_u")
        target = exit_u;
    else if (arrow == "Move_r")
        target = exit_r;
    else if (arrow == "Move_l")
        target = exit_l;
    else if (arrow == "Move_d")
        target = exit_d;
    if (target < 1000) {
        placeno = target;
        showplace();
    } else {
        // A transition script: it decides where the player goes and which chapter follows.
        mesname = "demo" + game::IntToStr(target);
        messagestart();
    }
}

void TForm1::ObjClick(plat::Control* Sender) {
    mesname = "obj" + game::IntToStr(placeno) + slotOf(Sender);
    messagestart();
}

void TForm1::PplClick(plat::Control* Sender) {
    mesname = "ppl" + game::IntToStr(placeno) + slotOf(Sender);
    messagestart();
}

void TForm1::MoveMouseMove(plat::Control* Sender) {
    ImagefromRS(Sender->name(), lower(Sender->name()) + "_s", "bmp");
}

void TForm1::MoveMouseLeave(plat::Control* Sender) {
    ImagefromRS(Sender->name(), lower(Sender->name()), "bmp");
}
