// velmora: the game. It takes no arguments and runs in the current directory.
#include <cstdio>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/error.h"

int main() {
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
