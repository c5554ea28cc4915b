// SPDX-License-Identifier: MIT
// The headless game the search and the checker drive: created like velmora-drive creates it,
// but without FormCreate, whose music and sound effects have nothing to do with the scripts.
#include "tools/story/game_host.h"

#include "platform/app.h"
#include "platform/backend_headless.h"

namespace story {

GameHost::GameHost() { build(); }

GameHost::~GameHost() { tearDown(); }

void GameHost::build() {
    plat::Application& a = plat::app();
    a.reset();
    a.setBackend(std::make_unique<plat::HeadlessBackend>());
    a.setShowErrorBox(false);
    form_ = std::make_unique<TForm1>();
    a.setMainForm(form_.get());
}

void GameHost::tearDown() {
    plat::Application& a = plat::app();
    a.setMainForm(nullptr);
    form_.reset();
    a.reset();
}

bool GameHost::closed() const { return form_->closed() || plat::app().terminated(); }

void GameHost::reviveIfClosed() {
    if (!closed()) return;
    tearDown();
    build();
}

std::vector<std::string> GameHost::takeErrors() { return plat::app().takeErrors(); }

void GameHost::enterTitleState() {
    TForm1& f = *form_;
    f.mesbusy = false;
    f.mode = "title";
    f.bringToFront(f.Clicklabel);
    f.storyno = 1;
    f.captiontop = 88;
    f.storymode = true;
    f.mesname = "story1";
    f.mesline = 0;
    f.titlescroll = 57;
    f.midiname = "1";
    f.midifade = 1;
}

}  // namespace story
