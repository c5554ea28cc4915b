// velmora: the game. It runs in the current directory; `--scale N` shows it N times as large
// (1 to 4) and keeps that choice.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "game/Unit1.h"
#include "gui/read_pages.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/error.h"

namespace {
// Something the game cannot do without (a display, its font): said once, plainly, and the
// program ends with status 1 instead of aborting.
int cannotRun(const char* what) {
    std::fprintf(stderr, "velmora: the game cannot run: %s\n", what);
    return 1;
}

int usage(const std::string& why) {
    std::fprintf(stderr, "velmora: %s\nusage: velmora [--scale N]   (N from 1 to 4)\n",
                 why.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int scale = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = nullptr;
        if (std::strcmp(arg, "--scale") == 0 && i + 1 < argc)
            value = argv[++i];
        else if (std::strncmp(arg, "--scale=", 8) == 0)
            value = arg + 8;
        else
            return usage(std::string("unknown option ") + arg);
        if (std::strlen(value) != 1 || value[0] < '1' || value[0] > '4')
            return usage("--scale takes a whole number from 1 to 4");
        scale = value[0] - '0';
    }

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
        shell = std::make_unique<gui::Shell>(*form, gui::settingsPath());
        shell->keepReadPages(gui::readPagesPath());
        if (scale) shell->settings().set("scale", scale);
        a.setMainForm(form.get());
        a.backend().open(*form, a.title());
        // The steps of start-up that the game can do without report their failure and go on;
        // what escapes here leaves no game to play.
        form->FormCreate();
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
