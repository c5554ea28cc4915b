// SPDX-License-Identifier: MIT
// Starting a game and switching between the title, story, message and action modes; the
// command entry points.
#include "game/Unit1.h"
#include "game/strutil.h"
#include "platform/app.h"
#include "platform/files.h"

void TForm1::gamestart() {
    titletimer->setEnabled(false);
    titletick = 0;
    midifadeout();
    playeffect(se_book);
    clear_scrollcaption();
    scrollcaption->setStyle(plat::FontStyle::Regular);
    scrollcaption_s->setStyle(plat::FontStyle::Regular);
    scrollcaption->setColour(plat::rgb(0, 0, 0));
    storyno = 2;
    placeno = 1;
    for (int i = 1; i <= 50; ++i) flags[i] = 0;
    Bg->setAutoSize(false);
    Bg->setTop(0);
    storymodeon();
}

void TForm1::mesmodeon() {
    meswin_f->setVisible(true);
    meswin_f->setEnabled(true);
    bringToFront(meswin_f);
    Meswin->setVisible(true);
    Meswin->setEnabled(true);
    bringToFront(Meswin);
    bringToFront(Chara);
    bringToFront(Pagecursor);
    bringToFront(Clicklabel);
    mesline = 0;
    mode = "mes";
}

void TForm1::mesmodeoff() {
    meswin_f->setVisible(false);
    meswin_f->setEnabled(false);
    Meswin->setVisible(false);
    Meswin->setEnabled(false);
    Chara->setVisible(false);
    sendToBack(Clicklabel);
    mesline = 0;
    Pagecursor->setVisible(false);
    koudouon();
}

void TForm1::storymodeon() {
    storymode = true;
    mesname = "story" + game::IntToStr(storyno);
    mesline = 0;
    storystep = 0;
    advance_story_setting();
    // A place picture that cannot be shown is reported; the chapter starts all the same, or
    // the game would stay on the title (or in the place) with no way on.
    plat::app().guarded([this] { showplace(); });
    showcommand();
    scrolltimer->setEnabled(true);
    mode = "story";
}

void TForm1::koudouon() {
    sendToBack(Clicklabel);
    clearcommand();
    mode = "koudou";
    plat::app().guarded([this] { showplace(); });
    storymode = false;
    scrolltimer->setEnabled(false);
}

void TForm1::cmdbutton1() {
    if (mode == "title") gamestart();
    else if (mode == "story") advance_story();
}

void TForm1::cmdbutton2() {
    // The game itself only looks whether a save exists; the saves around the game, when there
    // are any, go on from the most recent one.
    if (mode != "title") return;
    (void)plat::fileExists("files/save.dat");
    if (OnContinue) OnContinue();
}

void TForm1::cmdbutton3() {}
void TForm1::cmdbutton4() {}
// Nothing in the game itself; the menu around the game, when there is one.
void TForm1::cmdbuttonmenu() {
    if (OnMenu) OnMenu();
}
