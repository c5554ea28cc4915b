// SPDX-License-Identifier: MIT
// The game in a web page: the desktop program's start-up on the SDL backend (SDL draws into the
// page's canvas), with the player's folders in the browser's storage, which the page mounts
// before this runs, and the state velmora-drive prints offered to the page.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "game/Unit1.h"
#include "game/inspect.h"
#include "gui/read_pages.h"
#include "gui/save_slots.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"

namespace {
TForm1* gForm = nullptr;
gui::Shell* gShell = nullptr;
std::string gState;
}  // namespace

// One line of JSON: what velmora-drive's `state` prints (the errors given since the last call,
// as there).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_state() {
    if (!gForm || !gShell) return "null";
    gState = game::stateJson(*gForm, plat::app().takeErrors(), gShell->stateJson());
    return gState.c_str();
}

int main() {
    plat::Application& a = plat::app();
    a.setTitle("Velmora");
    try {
        a.setBackend(plat::makeSdlBackend());
        auto form = std::make_unique<TForm1>();
        auto shell = std::make_unique<gui::Shell>(*form, gui::settingsPath(), gui::savesFolder());
        shell->keepReadPages(gui::readPagesPath());
        a.setMainForm(form.get());
        a.backend().open(*form, a.title());
        gForm = form.get();
        gShell = shell.get();
        form->FormCreate();
        EM_ASM({ if (Module.velmoraStarted) Module.velmoraStarted(); });
        a.run();
        // The page has no end: the loop runs as long as the page is open.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: the game cannot run: %s\n", e.what());
        return 1;
    }
    return 0;
}
