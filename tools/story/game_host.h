// SPDX-License-Identifier: MIT
// The real game on the headless backend, owned by the story search and the checker: one TForm1
// that they drive, made again when a script closed the game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Unit1.h"

namespace story {

class GameHost {
  public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    TForm1& form() { return *form_; }
    // True once gameover (or anything else) closed the window.
    bool closed() const;
    // A fresh form and application, as after start-up, when the last one was closed.
    void reviveIfClosed();
    // The errors the game reported since the last call (its error box, without a window).
    std::vector<std::string> takeErrors();

    // The state FormCreate leaves for the title, without its music, sounds or title picture.
    void enterTitleState();

  private:
    void build();
    void tearDown();
    std::unique_ptr<TForm1> form_;
};

}  // namespace story
