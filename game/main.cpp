// SPDX-License-Identifier: MIT
// velmora: the game. It runs in its data folder (game/data_folder.h); its command line is the
// table of cli/programs/velmora.cpp (`--scale N` shows it N times as large and keeps that choice).
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "cli/i18n.h"
#include "cli/programs.h"
#include "game/Unit1.h"
#include "game/data_folder.h"
#include "gui/read_pages.h"
#include "gui/save_slots.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/background_thread.h"
#include "platform/diagnostics.h"
#include "platform/error.h"
#include "platform/midi_out.h"
#include "platform/text.h"

namespace {
// Something the game cannot do without (a display, its font): said once, plainly, and the
// program ends with status 1 instead of aborting.
int cannotRun(const char* what) {
    plat::diagnostic(_("the game cannot run: ") + std::string(what));
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    cli::Args args;
    if (auto done = cli::parse(cli::velmora(), argc, argv, args)) return *done;
    const int scale = static_cast<int>(args.integer("scale", 0));
    game::enterDataFolder("velmora");
    plat::prepareWindowSystem();
    plat::expectFirstFrame();
    // The face the captions are drawn in is found (fontconfig reads its configuration) while the
    // window opens; a face that cannot be found is reported when the window first needs it; the
    // effects and the title's picture are read and decoded meanwhile too. The synthesizer's
    // sound font loads once the first frame is up.
    plat::prepareMapper();
    TForm1::loadAhead();
    std::jthread fonts([] {
        try {
            plat::Font::get(13);
        } catch (const std::exception&) {
        }
    });
    plat::Application& a = plat::app();
    a.setTitle("Velmora");
    try {
        a.setBackend(plat::makeSdlBackend());
    } catch (const std::exception& e) {
        return cannotRun(e.what());
    }
    int status = 0;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<gui::Shell> shell;
    try {
        form = std::make_unique<TForm1>();
        // Around the game, before its window opens: the window opens at the player's scale.
        shell = std::make_unique<gui::Shell>(*form, gui::settingsPath(), gui::savesFolder());
        shell->keepReadPages(gui::readPagesPath());
        // A scale the screen cannot hold is brought into what it can, for this run alone.
        if (scale > a.backend().largestScale()) {
            const int fits = a.backend().largestScale();
            std::fprintf(stderr,
                         "velmora: warning: --scale %d does not fit on this screen; the window "
                         "opens at scale %d (not kept)\n",
                         scale, fits);
            shell->setRunScale(fits);
        } else if (scale) {
            shell->settings().set("scale", scale);
        }
        a.setMainForm(form.get());
        a.backend().open(*form, a.title());
        // The steps of start-up that the game can do without report their failure and go on;
        // what escapes here leaves no game to play.
        form->FormCreate();
        shell->keepTitle();
        a.run();
    } catch (const std::exception& e) {
        status = cannotRun(e.what());
    } catch (...) {
        status = cannotRun("unknown error");
    }
    if (form) {
        a.guarded([&] { form->FormDestroy(); });
        shell.reset();
        a.setMainForm(nullptr);
        form.reset();
    }
    a.reset();
    return status;
}
