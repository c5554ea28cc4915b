// Fuzz target: the save file reader, and the game that takes what it accepts. Whatever the
// bytes, it reads a save or says what is wrong; a save it reads, written again, reads back the
// same; and a save the game restores leaves it playable through a few clicks, keys and waits
// (the sanitizers see what the checks of the game's state might have let through).
#include <cstdlib>
#include <optional>
#include <string_view>

#include "fuzz/script_run.h"
#include "fuzz/target.h"
#include "game/inspect.h"
#include "game/snapshot.h"
#include "gui/save_file.h"

namespace {
// The game plays in a folder of its own holding its data files, as a player's does: the
// effects and songs a restored save names are there to be played.
std::optional<testsupport::ScratchDir> scratch;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VELMORA_MIDI_OUT", "record", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    scratch.emplace(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    gui::SaveData save;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!gui::parseSave(text, save, error)) {
        fuzzing::require(error.empty() ? "a refusal without a reason" : "");
        return 0;
    }
    const std::string again = gui::formatSave(save);
    gui::SaveData back;
    if (!gui::parseSave(again, back, error))
        fuzzing::require("a save written again is refused: " + error);
    fuzzing::require(gui::formatSave(back) == again ? ""
                                                    : "a save written again reads back otherwise");

    testsupport::HeadlessGame g;
    TForm1& f = *g;
    plat::Application& a = plat::app();
    a.guarded([&] { f.gamestart(); });
    g.wait(100);
    const std::string before = game::stateJson(f, {});
    game::Restored restored;
    if (!game::restoreSnapshot(f, save.snapshot, restored)) {
        fuzzing::require(restored.error.empty() ? "a restore refused without a reason" : "");
        fuzzing::require(game::stateJson(f, {}) == before ? ""
                                                          : "a refused save changed the game");
        g.errors();
        return 0;
    }
    // The plays a player has at any moment, each a few times.
    for (int round = 0; round < 3 && !f.closed(); ++round) {
        a.guarded([&] { f.keyPress('\r'); });
        a.guarded([&] { f.keyPress('q'); });
        a.guarded([&] { g.click(300, 180); });
        g.wait(400);
    }
    g.wait(3000);
    fuzzing::require(fuzzing::unplayable(g));
    g.errors();
    return 0;
}
