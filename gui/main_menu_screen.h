// The main menu: 再開 (back to the game), セーブ and ロード (the slots; セーブ only while a game
// is under way), 履歴 (the pages read last), 設定 (the settings) and 終了 (quit, after one
// question).
#pragma once
#include "gui/screen.h"

namespace gui {

class MainMenuScreen : public Screen {
  public:
    enum Entry { kResume, kSave, kLoad, kHistory, kSettings, kQuit };
    explicit MainMenuScreen(Menu& menu);

  protected:
    void activate(int index) override;
};

}  // namespace gui
