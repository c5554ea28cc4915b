// velmora: the game. It runs in its data folder (game/data_folder.h); its command line is the
// table of cli/programs/velmora.cpp.
#include <cstdio>

#include "cli/programs.h"
#include "game/Unit1.h"
#include "game/data_folder.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/error.h"

int main(int argc, char** argv) {
    cli::Args args;
    if (auto done = cli::parse(cli::velmora(), argc, argv, args)) return *done;
    game::enterDataFolder("velmora", game::InstalledIn::GameDir);
    plat::Application& a = plat::app();
    a.setTitle("Velmora");
    try {
        a.setBackend(plat::makeSdlBackend());
    } catch (const plat::Error& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return 1;
    }
    {
        TForm1 form;
        a.setMainForm(&form);
        a.backend().open(form, a.title());
        form.FormCreate();
        a.run();
        form.FormDestroy();
        a.setMainForm(nullptr);
    }
    a.reset();
    return 0;
}
