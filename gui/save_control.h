// SPDX-License-Identifier: MIT
// Saving and loading the game: the quick slot (F5, F9), the ten slots of the menu, and going on
// from the most recent save on the title (the key w).
//
// A save or load asked for while a page is being typed waits until the page is done: the
// page's text would be cut in half, and the typing would go on over the loaded game. What goes
// wrong (no game to save, a slot that cannot be written, a save that cannot be read) is an
// error naming the file and what is wrong, and the game goes on as it was.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "gui/page_log.h"
#include "gui/save_slots.h"
#include "platform/timer.h"

class TForm1;

namespace gui {

class SaveControl {
  public:
    SaveControl(TForm1& game, std::string folder);
    ~SaveControl();
    SaveControl(const SaveControl&) = delete;
    SaveControl& operator=(const SaveControl&) = delete;

    const SaveSlots& slots() const { return slots_; }
    // A game is under way that can be kept (now, or once the page is typed).
    bool canSave() const;

    // Each acts now, or when the page being typed is done. A later request replaces one that
    // still waits.
    void requestSave(int slot);
    void requestLoad(int slot);
    // The title's key w: the most recent save that loads (a newer one that cannot is passed
    // over), nothing when there is none.
    void continueGame();

    // What is waiting ("save 3", "load 0") or empty; the last thing done or refused.
    std::string pending() const;
    const std::string& lastMessage() const { return lastMessage_; }
    // As JSON members for velmora-drive's state ("saves":{...}).
    std::string stateJson() const;

    // The history kept with each save, and given back on loading; unset, saves hold none.
    std::function<std::vector<LoggedPage>()> historyToKeep;
    std::function<void(const std::vector<LoggedPage>&)> restoreHistory;
    // Told of each save (true) or load (false) that was done, with its slot.
    std::function<void(bool saved, int slot)> onDone;

  private:
    enum class Action { None, Save, Load };
    void request(Action action, int slot);
    void runPending();
    bool save(int slot);
    bool load(int slot);
    // Loads without saying anything: false with `why` when the slot cannot be loaded.
    bool tryLoad(int slot, std::string& why);
    void refuse(const std::string& message);

    TForm1& game_;
    SaveSlots slots_;
    Action pendingAction_ = Action::None;
    int pendingSlot_ = 0;
    std::unique_ptr<plat::Timer> wait_;
    std::string lastMessage_;
};

}  // namespace gui
