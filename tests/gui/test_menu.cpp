// SPDX-License-Identifier: MIT
// The menu over the real game on the headless backend: what opens it, how it is driven by keys
// and the mouse, that the game stands still while it is open (its timers, its music, a page
// being typed) and goes on exactly where it stood, and that the settings take effect at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/Unit1.h"
#include "menu_fixture.h"
#include "midi/midi_play_v.h"
#include "platform/audio_output.h"
#include "platform/backend_headless.h"
#include "platform/timer.h"

using plat::Key;
using testsupport::GameWithMenu;

namespace {

// From the title into chapter 2, whose first caption comes with the eighth step.
void toRisingCaption(GameWithMenu& g) {
    g.click(300, 200);
    for (int i = 0; i < 8; ++i) g.character('q');
}

void toActionMode(GameWithMenu& g) {
    g.click(300, 200);
    for (int i = 0; i < 59; ++i) g.character('q');
}

// What of the game moves with time.
struct Moment {
    int captionTop, shadowTop, fadeTop, scrollcount, scrollcountS, titletick, volume, midifade;
    std::array<std::int32_t, 5> comcount;
    int bgTop;
    bool operator==(const Moment&) const = default;
};
Moment momentOf(TForm1& f) {
    return {f.scrollcaption->top(),
            f.scrollcaption_s->top(),
            f.scrollcaption_f->top(),
            f.scrollcount,
            f.scrollcount_s,
            f.titletick,
            f.musicVolume(),
            f.midifade,
            f.comcount,
            f.Bg->top()};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Menu, EscapeTheRightButtonAndTheKeyAOpenItAndEscapeClosesIt) {
    const struct {
        const char* what;
        std::function<void(GameWithMenu&)> open;
    } ways[] = {
        {"Escape", [](GameWithMenu& g) { g.key(Key::Escape); }},
        {"the right mouse button", [](GameWithMenu& g) { g.click(300, 200, plat::Button::Right); }},
        {"the key a (cmdbuttonmenu)", [](GameWithMenu& g) { g.character('a'); }},
    };
    for (const auto& w : ways) {
        GameWithMenu g;
        g.game.wait(500);
        w.open(g);
        EXPECT_EQ(g.screen(), "menu") << w.what;
        EXPECT_EQ(g.selected(), "再開") << w.what;
        EXPECT_TRUE(g.game->paused) << w.what;
        EXPECT_EQ(g.game->overlay(), g.menu().top()) << w.what;
        g.key(Key::Escape);
        EXPECT_FALSE(g.menu().isOpen()) << w.what;
        EXPECT_FALSE(g.game->paused) << w.what;
        EXPECT_EQ(g.game->overlay(), nullptr) << w.what;
        EXPECT_EQ(g.game->mode, "title") << w.what << ": the game saw none of it";
    }
}

TEST(Menu, KeysAndTheMouseChooseAndTakeEntries) {
    // Up and Down pass over セーブ and ロード, which are not available yet.
    const struct {
        std::vector<Key> keys;
        const char* screen;
        const char* selected;
    } cases[] = {
        {{Key::Down}, "menu", "履歴"},
        {{Key::Down, Key::Down}, "menu", "設定"},
        {{Key::Down, Key::Enter}, "history", ""},
        {{Key::Down, Key::Enter, Key::Escape}, "menu", "履歴"},
        {{Key::Up}, "menu", "終了"},
        {{Key::Down, Key::Down, Key::Down}, "menu", "終了"},
        {{Key::Down, Key::Down, Key::Down, Key::Down}, "menu", "再開"},
        {{Key::Down, Key::Down, Key::Enter}, "settings", "音楽の音量"},
        {{Key::Down, Key::Down, Key::Enter, Key::Up}, "settings", "戻る"},
        {{Key::Down, Key::Down, Key::Enter, Key::Up, Key::Enter}, "menu", "設定"},
        {{Key::Down, Key::Down, Key::Enter, Key::Escape}, "menu", "設定"},
        {{Key::Up, Key::Enter}, "confirm", "いいえ"},
        {{Key::Up, Key::Enter, Key::Enter}, "menu", "終了"},
        {{Key::Up, Key::Enter, Key::Escape}, "menu", "終了"},
        {{Key::Enter}, "", ""},
        {{Key::Down, Key::Down, Key::Enter, Key::Escape, Key::Escape}, "", ""},
    };
    for (const auto& c : cases) {
        GameWithMenu g;
        g.key(Key::Escape);
        for (Key k : c.keys) g.key(k);
        EXPECT_EQ(g.screen(), c.screen) << c.keys.size() << " keys to " << c.selected;
        EXPECT_EQ(g.selected(), c.selected) << c.keys.size() << " keys to " << c.screen;
        EXPECT_EQ(g.game->paused, g.menu().isOpen());
    }

    // The mouse: pointing chooses, a click takes, the right button goes back; disabled entries
    // take neither.
    GameWithMenu g;
    g.key(Key::Escape);
    auto centre = [&](const std::string& control) {
        const plat::Rect r = g.menu().top()->find(control)->bounds();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    auto [sx, sy] = centre("entry1");  // セーブ
    g.click(sx, sy);
    EXPECT_EQ(g.screen(), "menu");
    EXPECT_EQ(g.selected(), "再開");
    auto [x, y] = centre("entry5");
    plat::app().mouseMove(x, y);
    EXPECT_EQ(g.selected(), "設定");
    plat::app().click(x, y);
    EXPECT_EQ(g.screen(), "settings");
    auto [mx, my] = centre("more0");  // ＞ of the music volume
    g.click(mx, my);
    EXPECT_EQ(g.shell->settings().get("music_volume"), 100) << "already at its top";
    auto [lx, ly] = centre("less0");
    g.click(lx, ly);
    g.click(lx, ly);
    EXPECT_EQ(g.shell->settings().get("music_volume"), 80);
    g.click(300, 200, plat::Button::Right);
    EXPECT_EQ(g.screen(), "menu");
    g.click(5, 5);  // on the veil: nothing
    EXPECT_EQ(g.screen(), "menu");
    g.click(300, 200, plat::Button::Right);
    EXPECT_FALSE(g.menu().isOpen());
}

TEST(Menu, WhileItIsOpenTheGameTakesNoInput) {
    GameWithMenu g;
    g.game.wait(500);
    g.key(Key::Escape);
    g.click(5, 5);  // would start the game; on the menu's veil, nothing
    for (char c : {'q', ' ', 'a', 'w'}) g.character(c);
    g.key(Key::Escape);
    EXPECT_EQ(g.game->mode, "title");
    // Closed again, the game has its input back.
    g.click(300, 200);
    EXPECT_EQ(g.game->mode, "story");
}

TEST(Menu, QuitAsksOnceAndClosesTheWindow) {
    GameWithMenu g;
    g.key(Key::Escape);
    g.key(Key::Up);     // 終了
    g.key(Key::Enter);  // はい or いいえ?
    EXPECT_EQ(g.screen(), "confirm");
    EXPECT_FALSE(g.game->closed());
    g.key(Key::Up);  // はい
    g.key(Key::Enter);
    EXPECT_TRUE(g.game->closed());
    EXPECT_TRUE(plat::app().terminated());
    EXPECT_FALSE(g.menu().isOpen());
}

TEST(Menu, TheGameStandsStillWhileItIsOpenAndGoesOnExactlyWhereItStood) {
    // At three moments: the title with its music fading in, a chapter caption rising with the
    // music fading out, the command button flashing. Each game is compared with one that never
    // opened the menu (the two run one after the other: there is one application).
    const struct {
        const char* what;
        std::function<void(GameWithMenu&)> reach;
    } moments[] = {
        {"the title", [](GameWithMenu& g) { g.game.wait(5500); }},
        {"a rising caption",
         [](GameWithMenu& g) {
             toRisingCaption(g);
             g.game.wait(230);
         }},
        {"the button flashing",
         [](GameWithMenu& g) {
             toRisingCaption(g);
             g.game.wait(1000);
             plat::app().mouseMove(40, 338);
             g.game.wait(130);
         }},
    };
    for (const auto& m : moments) {
        struct After {
            Moment moment;
            bool playing;
            std::int32_t playTime;
        };
        auto run = [&](bool openTheMenu) {
            GameWithMenu g;
            m.reach(g);
            if (openTheMenu) {
                const Moment before = momentOf(*g.game);
                const std::int32_t playTime = g.game->midiplay->PlayTime;
                g.key(Key::Escape);
                g.game.wait(3000);
                EXPECT_EQ(momentOf(*g.game), before) << m.what << ": nothing moved while open";
                EXPECT_EQ(g.game->midiplay->PlayTime, playTime) << m.what;
                EXPECT_FALSE(g.game->musicPlaying()) << m.what;
                g.key(Key::Escape);
            }
            g.game.wait(777);
            return After{momentOf(*g.game), g.game->musicPlaying(), g.game->midiplay->PlayTime};
        };
        const After straight = run(false), paused = run(true);
        EXPECT_EQ(paused.moment, straight.moment) << m.what;
        EXPECT_EQ(paused.playing, straight.playing) << m.what;
        // The song goes on from where it stood (its first tick after the pause counts nothing).
        EXPECT_NEAR(paused.playTime, straight.playTime, 5) << m.what;
    }
}

TEST(Menu, APageBeingTypedStopsMidPageAndGoesOnWhereItWas) {
    // The page as typed without the menu, and how long it took.
    std::string page;
    std::uint64_t straightTook = 0;
    int px = 0, py = 0;
    {
        GameWithMenu g;
        toActionMode(g);
        plat::Image* person = g.game->ppl[1];
        px = person->left() + person->width() / 2;
        py = person->top() + person->height() / 2;
        const std::uint64_t start = plat::app().nowMs();
        g.click(px, py);
        straightTook = plat::app().nowMs() - start;
        page = g.game->Meswin->caption();
        ASSERT_GT(page.size(), 20u);
    }
    // The menu opens 100 ms into the page, as a key would, and closes two seconds later; the
    // typing loop runs the event loop between its steps meanwhile.
    GameWithMenu g;
    toActionMode(g);
    std::string atOpen, atClose;
    plat::Timer open("open", 100), close("close", 2000, false);
    open.onTimer = [&] {
        open.setEnabled(false);
        g.key(Key::Escape);
        atOpen = g.game->Meswin->caption();
        close.setEnabled(true);
    };
    close.onTimer = [&] {
        close.setEnabled(false);
        atClose = g.game->Meswin->caption();
        g.key(Key::Escape);
    };
    const std::uint64_t start = plat::app().nowMs();
    g.click(px, py);
    const std::uint64_t pausedTook = plat::app().nowMs() - start;
    EXPECT_FALSE(atOpen.empty());
    EXPECT_LT(atOpen.size(), page.size()) << "the menu opened mid-page";
    EXPECT_EQ(atClose, atOpen) << "no step was typed while the menu was open";
    EXPECT_EQ(g.game->Meswin->caption(), page) << "the page was finished after";
    EXPECT_EQ(pausedTook, straightTook + 2000);
    EXPECT_FALSE(g.game->mesbusy);
}

TEST(Menu, SettingsTakeEffectAtOnceAndAreKept) {
    GameWithMenu g;
    auto& s = g.shell->settings();
    auto& out = plat::AudioOutput::instance();
    EXPECT_EQ(g.game->typingpause, TForm1::kTypingPauseMs);
    EXPECT_FLOAT_EQ(out.musicVolume(), 1.0f);

    // From the settings screen: the music volume down two steps, the text faster.
    g.key(Key::Escape);
    g.key(Key::Down);
    g.key(Key::Down);
    g.key(Key::Enter);
    g.key(Key::Left);
    g.key(Key::Left);
    EXPECT_EQ(s.get("music_volume"), 80);
    EXPECT_FLOAT_EQ(out.musicVolume(), 0.64f);
    EXPECT_EQ(g.menu().top()->value(0), "80");
    // Enter leaves a slider as it is; only Left and Right move it.
    for (int i = 0; i < 3; ++i) g.key(Key::Enter);
    EXPECT_EQ(s.get("music_volume"), 80) << "Enter moved the volume";
    g.key(Key::Down);
    g.key(Key::Left);  // effects
    EXPECT_FLOAT_EQ(out.effectVolume(), 0.81f);
    g.key(Key::Down);
    g.key(Key::Right);
    EXPECT_EQ(g.menu().top()->value(2), "速い");
    EXPECT_LT(g.game->typingpause, TForm1::kTypingPauseMs);
    EXPECT_NE(readFile(g.settingsPath()).find("music_volume = 80"), std::string::npos);

    // F11 and Alt+Enter, with the menu open or not; the screen shown follows.
    g.key(Key::F11);
    EXPECT_EQ(s.text("fullscreen"), "on");
    EXPECT_EQ(g.menu().top()->value(4), "オン");
    g.key(Key::Escape);
    g.key(Key::Escape);
    g.key(Key::Enter, true);
    EXPECT_EQ(s.text("fullscreen"), "off");
    EXPECT_FALSE(g.menu().isOpen());
    EXPECT_EQ(readFile(g.settingsPath()),
              "# Velmora's settings, written by the game; see README.md for each one.\n"
              "music_volume = 80\neffects_volume = 90\ntext_speed = 4\nscale = auto\n"
              "fullscreen = off\npicture_scaling = sharp\nskip_read = off\nauto_speed = 3\n"
              "auto_stop_in_place = on\n");

    // The next start reads them back and applies them before anything else.
    g.shell.reset();
    out.setMusicVolume(1.0f);
    gui::Shell again(*g.game, g.settingsPath());
    EXPECT_TRUE(again.warnings().empty());
    EXPECT_FLOAT_EQ(out.musicVolume(), 0.64f);
    EXPECT_LT(g.game->typingpause, TForm1::kTypingPauseMs);
    again.settings().set("music_volume", 100);
}

TEST(Menu, ADamagedSettingsFileGivesAWarningAndTheDefaults) {
    GameWithMenu g(
        std::string("\x7f"
                    "ELF\x02\x01\x01\0\0\0",
                    10));
    ASSERT_EQ(g.shell->warnings().size(), 1u);
    EXPECT_NE(g.shell->warnings()[0].find(g.settingsPath() + ":1: damaged"), std::string::npos)
        << g.shell->warnings()[0];
    EXPECT_EQ(g.shell->settings().get("music_volume"), 100);
    EXPECT_EQ(g.game->typingpause, TForm1::kTypingPauseMs);
    g.game.wait(1000);
    EXPECT_EQ(g.game->mode, "title");
    EXPECT_TRUE(g.game.errors().empty());
}

namespace {
// The headless backend composing at scale 2, as the real window would at that scale.
class ScaledHeadless : public plat::HeadlessBackend {
  public:
    plat::View frameView() const override { return {2, false}; }
};

}  // namespace

TEST(Menu, AnOpenMenuIsQuietAndAChoiceRedrawsItsTwoEntriesAlone) {
    for (int scale : {1, 2}) {
        GameWithMenu g;
        if (scale == 2) plat::app().setBackend(std::make_unique<ScaledHeadless>());
        auto& b = dynamic_cast<plat::HeadlessBackend&>(plat::app().backend());
        toRisingCaption(g);
        g.key(Key::Escape);
        // The menu over a caption that was rising: one frame, then none in two seconds.
        int before = b.framesShown();
        plat::Timer stop("stop", 2000);
        stop.onTimer = [] { plat::app().terminate(); };
        plat::app().run();
        EXPECT_EQ(b.framesShown() - before, 1) << "scale " << scale;
        EXPECT_EQ(b.lastChanged(), plat::Rect({0, 0, 600 * scale, 360 * scale}));
        // Choosing another entry draws again only the entries it leaves and comes to.
        g.key(Key::Down);
        plat::Rect changed = g.game->dirtyArea();
        const plat::Rect from = g.menu().top()->find("entry0")->bounds();
        const plat::Rect to = g.menu().top()->find("entry1")->bounds();  // オート
        EXPECT_EQ(changed, from.united(to)) << "scale " << scale;
    }
}
