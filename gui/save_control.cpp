// SPDX-License-Identifier: MIT
// Saving and loading the game, now or once the page being typed is done.
#include "gui/save_control.h"

#include <chrono>
#include <ctime>

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "game/inspect.h"
#include "game/snapshot.h"
#include "platform/app.h"

namespace gui {

namespace {

// Carries out saving and loading between the running game and the slot files. A request goes
// through one gate: it acts at once, or, while the game is busy with a page, is parked in a single
// pending entry that a polling timer later takes up. Saving takes a snapshot and a picture of the
// game and hands both to the slots; loading reads a slot into a snapshot and restores it. Both
// leave their outcome in the last message and tell the optional callback on success.
std::string slotTitle(int slot) {
    return slot == kQuickSlot ? _("the quick slot") : cli::fmt(_("slot %d"), slot);
}

std::string localDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

}  // namespace

SaveControl::SaveControl(TForm1& game, std::string folder)
    : game_(game), slots_(std::move(folder)) {
    // Looks for the end of the page at the pace of the game's own timers.
    wait_ = std::make_unique<plat::Timer>("savewait", 10, false);
    // This callback and the next capture this object, so both rely on its staying at the same
    // address while they are installed.
    wait_->onTimer = [this] { runPending(); };
    game_.OnContinue = [this] { continueGame(); };
}

// The game is held by reference and can outlive this object, so the callback that captured it has
// to be cleared here.
SaveControl::~SaveControl() { game_.OnContinue = nullptr; }

bool SaveControl::canSave() const { return !game_.closed() && game_.mode != "title"; }

void SaveControl::requestSave(int slot) { request(Action::Save, slot); }
void SaveControl::requestLoad(int slot) { request(Action::Load, slot); }

// Walks the slots from newest to oldest and stops at the first that loads. Only the newest failure
// is kept: if slot 3 is newest but unreadable and slot 1 loads, the message says slot 1 was loaded
// and adds slot 3's reason.
void SaveControl::continueGame() {
    std::string first;
    for (int slot : slots_.newestFirst()) {
        std::string why;
        if (tryLoad(slot, why)) {
            if (!first.empty())
                lastMessage_ += cli::fmt(_(" (newer saves cannot be loaded: %s)"), first.c_str());
            return;
        }
        if (first.empty()) first = why;
    }
    if (!first.empty()) refuse(first);
}

void SaveControl::request(Action action, int slot) {
    if (slot < 0 || slot > kSlotCount) return;
    if (game_.mesbusy) {
        // There is one pending entry, so a later request overwrites both action and slot.
        pendingAction_ = action;
        pendingSlot_ = slot;
        wait_->setEnabled(true);
        return;
    }
    if (action == Action::Save)
        save(slot);
    else
        load(slot);
}

void SaveControl::runPending() {
    if (game_.mesbusy || pendingAction_ == Action::None) return;
    const Action action = pendingAction_;
    // Cleared before the work starts, so an action that fails or throws is not tried again at the
    // next tick.
    pendingAction_ = Action::None;
    wait_->setEnabled(false);
    plat::app().guarded([&] {
        if (action == Action::Save)
            save(pendingSlot_);
        else
            load(pendingSlot_);
    });
}

std::string SaveControl::pending() const {
    if (pendingAction_ == Action::None) return "";
    return (pendingAction_ == Action::Save ? "save " : "load ") + std::to_string(pendingSlot_);
}

void SaveControl::refuse(const std::string& message) {
    lastMessage_ = message;
    plat::app().reportError(message);
}

bool SaveControl::save(int slot) {
    std::string why;
    if (!game::canSnapshot(game_, why)) {
        refuse(cli::fmt(_("Nothing saved in %s: %s"), slotTitle(slot).c_str(), why.c_str()));
        return false;
    }
    SaveData data;
    data.date = localDate();
    data.snapshot = game::takeSnapshot(game_);
    if (historyToKeep) data.history = historyToKeep();
    // The game as the player sees it, without the menu over it.
    plat::Form* overlay = game_.overlay();
    // The overlay is taken off just for composing the frame and put back before the write, so a
    // failed write leaves the menu in place.
    if (overlay) game_.setOverlay(nullptr);
    const plat::Picture frame = game_.composeFrame();
    if (overlay) game_.setOverlay(overlay);
    std::string error;
    if (!slots_.write(slot, data, makeThumbnail(frame), error)) {
        refuse(cli::fmt(_("Nothing saved in %s: %s"), slotTitle(slot).c_str(), error.c_str()));
        return false;
    }
    lastMessage_ = cli::fmt(_("saved in %s"), slotTitle(slot).c_str());
    if (onDone) onDone(true, slot);
    return true;
}

bool SaveControl::load(int slot) {
    std::string why;
    if (tryLoad(slot, why)) return true;
    refuse(why);
    return false;
}

// The slot is read and parsed completely before the game is touched, so a damaged file never
// reaches the restore.
bool SaveControl::tryLoad(int slot, std::string& why) {
    SaveData data;
    std::string error;
    if (!slots_.read(slot, data, error)) {
        why = _("Not loaded: ") + error;
        return false;
    }
    game::Restored restored;
    if (!game::restoreSnapshot(game_, data.snapshot, restored)) {
        // The file, the line the field was read from and the field, as a parse error says them.
        auto line = data.lines.find(restored.field);
        why = _("Not loaded: ") + slots_.savePath(slot) + ": " +
              (line != data.lines.end() ? cli::fmt(_("line %d: "), line->second) : "") +
              restored.error;
        return false;
    }
    // A warning does not stop the load: it is reported, and the history and callback still follow.
    if (!restored.warning.empty())
        plat::app().reportError(_("Loaded otherwise than saved: ") + slots_.savePath(slot) +
                                ": " + restored.warning);
    if (restoreHistory) restoreHistory(data.history);
    lastMessage_ = cli::fmt(_("loaded from %s"), slotTitle(slot).c_str());
    if (onDone) onDone(false, slot);
    return true;
}

// Gives a bare member without outer braces, for the caller to place inside its own object.
std::string SaveControl::stateJson() const {
    const std::string p = pending();
    return "\"saves\":{\"pending\":" + (p.empty() ? std::string("null") : game::jsonString(p)) +
           ",\"last\":" + game::jsonString(lastMessage_) + "}";
}

}  // namespace gui
