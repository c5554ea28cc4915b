// SPDX-License-Identifier: MIT
// The command button with its flash, the keys, and where a click goes in each mode.
#include "game/Unit1.h"
#include "platform/text.h"

namespace {
// The slot (1 to 4) of a command label or frame.
int slotOf(const plat::Control* c) {
    // The slot is the last character of the name, so "Comf3" gives 3. A name that ends in
    // something other than a digit gives a number out of range, which the callers must reject
    // before they index with it.
    const std::string& n = c->name();
    return n.empty() ? 0 : n.back() - '0';
}
}  // namespace

void TForm1::showcommand() {
    Com1->setVisible(true);
    Com1->setEnabled(true);
    Comf1->setVisible(true);
    Comf1->setEnabled(true);
    for (plat::Control* c : std::initializer_list<plat::Control*>{Com2, Comf2, Com3, Comf3, Com4, Comf4}) {
        c->setVisible(false);
        c->setEnabled(false);
    }
    bringToFront(Com1);
    bringToFront(Comf1);
}

void TForm1::clearcommand() {
    for (plat::Control* c :
         std::initializer_list<plat::Control*>{Com1, Comf1, Com2, Comf2, Com3, Comf3, Com4, Comf4}) {
        c->setVisible(false);
        c->setEnabled(false);
    }
}

// Only the first move over a slot restarts its colour count. While comhover stays true, further
// moves leave the count alone; otherwise a moving mouse would hold the flash at its start.
void TForm1::ComMouseMove(plat::Control* Sender) {
    int i = slotOf(Sender);
    if (i < 1 || i > 4) return;
    if (!comhover[i]) {
        comcount[i] = 0;
        comhover[i] = true;
    }
}

void TForm1::ComMouseLeave(plat::Control* Sender) {
    int i = slotOf(Sender);
    if (i >= 1 && i <= 4) comhover[i] = false;
}

// Dropping the hover mark lets the next mouse move over this slot start the flash again, even if
// the pointer never left it.
void TForm1::Com1Click() {
    comhover[1] = false;
    cmdbutton1();
}
void TForm1::Com2Click() {
    comhover[2] = false;
    cmdbutton2();
}
void TForm1::Com3Click() {
    comhover[3] = false;
    cmdbutton3();
}
void TForm1::Com4Click() {
    comhover[4] = false;
    cmdbutton4();
}

// Every tick moves all four labels on, hovered or not. From 0, the first tick gives rgb(233, 232,
// 230) and the fiftieth, at 200, rgb(37, 36, 34), where the colour stays.
void TForm1::comtimerTimer() {
    plat::Label* labels[5] = {nullptr, Com1, Com2, Com3, Com4};
    for (int i = 1; i <= 4; ++i) {
        if (comcount[i] < 200) comcount[i] += 4;
        int c = comcount[i];
        labels[i]->setColour(plat::rgb(237 - c, 236 - c, 234 - c));
    }
}

// Enter (13) and space (32) turn the page except in "story" and "title"; the letters reach their
// commands with no mode check here.
void TForm1::FormKeyPress(char Key) {
    if ((Key == 13 || Key == 32) && mode != "story" && mode != "title") clickmes();
    if (Key == 'q') cmdbutton1();
    if (Key == 'w') cmdbutton2();
    if (Key == 'e') cmdbutton3();
    if (Key == 'r') cmdbutton4();
    if (Key == 'a') cmdbuttonmenu();
}

void TForm1::ClicklabelClick() {
    if (mode == "title") gamestart();
    else if (mode == "mes") clickmes();
}

void TForm1::MeswinClick() { clickmes(); }

void TForm1::BgClick() {}
