// SPDX-License-Identifier: MIT
// A game controller in the real game: SDL's virtual joystick attached to the process that runs
// the real window, the game and the menu around it. Its A takes a page of a conversation, as
// Enter does; B opens the menu and the d-pad moves in it. Needs a display: tests/e2e/gamepad.sh
// runs it on a private X server (VELMORA_TEST_DISPLAY); without one it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "game/Unit1.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/backend_sdl.h"
#include "platform/timer.h"
#include "platform/virtual_pad.h"
#include "support/headless_game.h"

namespace {

// Steps run by the real loop, one every `periodMs` of the real clock; the loop ends after the
// last. Each step sees the game as the loop left it.
void runSteps(int periodMs, std::vector<std::function<void()>> steps) {
    plat::Application& a = plat::app();
    std::size_t next = 0;
    plat::Timer t("steps", static_cast<std::uint32_t>(periodMs));
    t.onTimer = [&] {
        if (next < steps.size()) steps[next++]();
        if (next == steps.size()) a.terminate();
    };
    a.run();
}

}  // namespace

TEST(Gamepad, AVirtualControllersButtonsPlayTheRealGame) {
    if (!std::getenv("VELMORA_TEST_DISPLAY")) GTEST_SKIP() << "needs tests/e2e/gamepad.sh";
    testsupport::ScratchDir dir;
    plat::Application& a = plat::app();
    a.reset();
    a.setBackend(plat::makeSdlBackend());
    a.setShowErrorBox(false);
    auto form = std::make_unique<TForm1>();
    auto shell = std::make_unique<gui::Shell>(*form, (dir.path() / "settings.ini").string());
    a.setMainForm(form.get());
    a.backend().open(*form, "Velmora");
    a.guarded([&] { form->FormCreate(); });
    {
        plat::VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << "SDL made no virtual joystick";
        using plat::PadButton;
        int pageBefore = 0, pageAfter = 0;
        bool opened = false, closed = false;
        int chosen = -1;
        auto down = [&](PadButton b) { return [&pad, b] { pad.set(b, true); }; };
        auto up = [&](PadButton b) { return [&pad, b] { pad.set(b, false); }; };
        auto nothing = [] {};
        runSteps(250, {
            // The controller is found and opened; then a conversation, its page typed whole.
            nothing,
            [&] {
                a.guarded([&] {
                    form->gamestart();
                    form->placeno = 1;
                    form->koudouon();
                    form->mesname = "ppl11";
                    form->messagestart();
                });
            },
            nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing,
            nothing,
            [&] { pageBefore = form->mesline; },
            down(PadButton::A), up(PadButton::A),
            [&] { pageAfter = form->mesline; },
            down(PadButton::B), up(PadButton::B),
            [&] { opened = shell->menu().isOpen(); },
            down(PadButton::Down), up(PadButton::Down),
            [&] {
                if (shell->menu().top()) chosen = shell->menu().top()->selected();
            },
            down(PadButton::Start), up(PadButton::Start),
            [&] { closed = !shell->menu().isOpen(); },
        });
        EXPECT_EQ(pageBefore, 1) << "the conversation's first page was not up";
        EXPECT_EQ(pageAfter, 2) << "A did not take the page";
        EXPECT_TRUE(opened) << "B did not open the menu";
        EXPECT_EQ(chosen, 1) << "the d-pad did not move in the menu";
        EXPECT_TRUE(closed) << "Start did not close the menu";
        EXPECT_TRUE(a.takeErrors().empty());
    }
    a.guarded([&] { form->FormDestroy(); });
    shell.reset();
    a.setMainForm(nullptr);
    form.reset();
    a.reset();
}
