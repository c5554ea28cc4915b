// velmora: the game. It runs in the current directory; `--scale N` shows it N times as large
// (1 to 4) and keeps that choice.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/Unit1.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/error.h"

namespace {
int usage(const char* why) {
    std::fprintf(stderr, "velmora: %s\nusage: velmora [--scale N]   (N from 1 to 4)\n", why);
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
            return usage((std::string("unknown option ") + arg).c_str());
        if (std::strlen(value) != 1 || value[0] < '1' || value[0] > '4')
            return usage("--scale takes a whole number from 1 to 4");
        scale = value[0] - '0';
    }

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
        // Around the game, before its window opens: the window opens at the player's scale.
        gui::Shell shell(form, gui::settingsPath());
        if (scale) shell.settings().set("scale", scale);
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
