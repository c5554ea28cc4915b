// SPDX-License-Identifier: MIT
// The main menu: 再開 (back to the game), オート (back to the game, taking its pages by
// itself; while a game is under way), セーブ and ロード (the slots; セーブ only while a game
// is under way), 履歴 (the pages read last), 設定 (the settings), タイトルへ (the game given up
// for the title as at start-up, after one question; while a game is under way) and 終了 (quit,
// after one question).
#pragma once
#include "gui/screen.h"

namespace gui {

class MainMenuScreen : public Screen {
  public:
    enum Entry { kResume, kAuto, kSave, kLoad, kHistory, kSettings, kTitle, kQuit };
    explicit MainMenuScreen(Menu& menu);

  protected:
    void activate(int index) override;
};

}  // namespace gui
