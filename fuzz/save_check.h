// SPDX-License-Identifier: MIT
// A save file from arbitrary bytes, and the game that takes what it accepts: it reads a save or
// says what is wrong; a save it reads, written again, reads back the same; and a save the game
// restores leaves it playable through a few clicks, keys and waits (the sanitizers see what the
// checks of the game's state might have let through). The game plays in the data folder the
// caller made (testsupport::ScratchDir), so that the effects and songs a save names are there.
// Shared by the fuzz target and the replay of its findings in tests/faults.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "fuzz/script_run.h"
#include "game/inspect.h"
#include "game/snapshot.h"
#include "gui/save_file.h"

namespace fuzzing {

// What is wrong, or an empty string.
inline std::string checkSave(std::span<const unsigned char> data) {
    gui::SaveData save;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!gui::parseSave(text, save, error)) return error.empty() ? "a refusal without a reason" : "";
    const std::string again = gui::formatSave(save);
    gui::SaveData back;
    if (!gui::parseSave(again, back, error)) return "a save written again is refused: " + error;
    if (gui::formatSave(back) != again) return "a save written again reads back otherwise";

    testsupport::HeadlessGame g;
    TForm1& f = *g;
    plat::Application& a = plat::app();
    a.guarded([&] { f.gamestart(); });
    g.wait(100);
    const std::string before = game::stateJson(f, {});
    game::Restored restored;
    if (!game::restoreSnapshot(f, save.snapshot, restored)) {
        if (restored.error.empty()) return "a restore refused without a reason";
        if (game::stateJson(f, {}) != before) return "a refused save changed the game";
        g.errors();
        return "";
    }
    // The plays a player has at any moment, each a few times.
    for (int round = 0; round < 3 && !f.closed(); ++round) {
        a.guarded([&] { f.keyPress('\r'); });
        a.guarded([&] { f.keyPress('q'); });
        a.guarded([&] { g.click(300, 180); });
        g.wait(400);
    }
    g.wait(3000);
    const std::string why = unplayable(g);
    g.errors();
    return why;
}

}  // namespace fuzzing
