// SPDX-License-Identifier: MIT
// Saving and loading the real game on the headless backend: a round trip at each kind of
// moment gives back the same state and the same picture, and the game goes on from there as
// it would have; damaged saves are refused with the file's name and the game goes on untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/Unit1.h"
#include "gui/save_file.h"
#include "gui/slot_screen.h"
#include "platform/timer.h"
#include "saves_fixture.h"

using plat::Key;
using testsupport::GameWithSaves;
using testsupport::readAll;
using testsupport::toActionMode;
namespace fs = std::filesystem;

namespace {

// The first person of the place, clicked: the conversation's first page is typed.
void talk(GameWithSaves& g) {
    plat::Image* person = g.game->ppl[1];
    g.click(person->left() + person->width() / 2, person->top() + person->height() / 2);
}

// The game's own picture, without the notice or the menu laid over it.
std::vector<plat::Pixel> frame(GameWithSaves& g) {
    plat::Form* over = g.game->overlay();
    g.game->setOverlay(nullptr);
    auto pixels = g.game->composeFrame().pixels;
    g.game->setOverlay(over);
    return pixels;
}

// The window as the player sees it.
std::vector<plat::Pixel> window(GameWithSaves& g) { return g.game->composeFrame().pixels; }

// Something quite different: a new game, a few steps on, flags set.
void wander(GameWithSaves& g) {
    plat::app().guarded([&] { g.game->gamestart(); });
    g.game->flags[3] = 77;
    g.character('q');
    g.game.wait(700);
}

}  // namespace

TEST(Saves, ARoundTripAtEachKindOfMomentGivesBackTheGameAndItGoesOnAsBefore) {
    struct Case {
        const char* what;
        std::function<void(GameWithSaves&)> reach;  // gets there and saves (F5)
        std::function<void(GameWithSaves&)> next;   // what the player does next
    };
    const Case cases[] = {
        {"action mode",
         [](GameWithSaves& g) {
             toActionMode(g);
             g.key(Key::F5);
         },
         [](GameWithSaves& g) { talk(g); }},
        {"story mode, a caption rising",
         [](GameWithSaves& g) {
             g.click(300, 200);
             for (int i = 0; i < 8; ++i) g.character('q');
             g.game.wait(300);
             g.key(Key::F5);
         },
         [](GameWithSaves& g) {
             g.game.wait(3000);
             g.character('q');
             g.game.wait(500);
         }},
        {"a conversation between pages",
         [](GameWithSaves& g) {
             toActionMode(g);
             talk(g);
             ASSERT_EQ(g.game->mode, "mes");
             g.key(Key::F5);
         },
         [](GameWithSaves& g) { g.key(Key::Enter); }},
        {"a save asked for while a page is typed",
         [](GameWithSaves& g) {
             toActionMode(g);
             plat::Timer press("press", 100);
             std::string pendingThen;
             bool busyThen = false;
             press.onTimer = [&] {
                 press.setEnabled(false);
                 busyThen = g.game->mesbusy;
                 g.key(Key::F5);
                 pendingThen = g.saves().pending();
             };
             talk(g);
             EXPECT_TRUE(busyThen);
             EXPECT_EQ(pendingThen, "save 0") << "waits for the page";
             EXPECT_FALSE(fs::exists(g.savePath(0))) << "not while the page is typed";
             g.game.wait(20);
             EXPECT_EQ(g.saves().pending(), "");
         },
         [](GameWithSaves& g) { g.key(Key::Enter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWithSaves g;
        c.reach(g);
        ASSERT_TRUE(fs::exists(g.savePath(0)));
        EXPECT_TRUE(g.game.errors().empty());
        const std::string saved = g.state();
        const auto savedFrame = frame(g);
        c.next(g);
        const std::string after = g.state();

        wander(g);
        ASSERT_NE(g.state(), saved);
        g.key(Key::F9);
        EXPECT_TRUE(g.game.errors().empty());
        EXPECT_EQ(g.state(), saved);
        EXPECT_TRUE(frame(g) == savedFrame) << "the same picture";
        c.next(g);
        EXPECT_EQ(g.state(), after) << "the loaded game goes on as the saved one did";
    }
}

TEST(Saves, DamagedSavesAreRefusedWithTheFileAndWhatIsWrongAndTheGameGoesOn) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> content;  // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"empty", [](const std::string&) { return std::string(); }, "the file is empty"},
        {"cut short", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "cut short"},
        {"cut before its end line",
         [](const std::string& s) { return s.substr(0, s.rfind("end")); }, "cut short"},
        {"a newer version",
         [](const std::string& s) { return "velmora-save 3" + s.substr(s.find('\n')); },
         "newer version of the game (save version 3; this game reads version 2)"},
        {"garbage", [](const std::string&) { return std::string("\x89\x01\xff garbage\0\n", 14); },
         "not a Velmora save"},
        {"another file", [](const std::string&) { return std::string("[Desktop Entry]\n"); },
         "not a Velmora save"},
        {"a number that is none",
         [](const std::string& s) {
             std::string t = s;
             t.replace(t.find("int storyno "), 13, "int storyno x");
             return t;
         },
         "is not a number"},
        {"a picture outside the game's folders",
         [](const std::string& s) {
             std::string t = s;
             const std::size_t at = t.find("image \"bg");
             t.replace(at, 9, "image \"../../etc/bg");
             return t;
         },
         "not a plain name"},
        {"a control this window has not",
         [](const std::string& s) {
             std::string t = s;
             t.replace(t.find("control Chara "), 14, "control Charb ");
             return t;
         },
         "control Charb: not one of the window's"},
        {"a missing slot", nullptr, "there is no save in this slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWithSaves g;
        toActionMode(g);
        g.game->flags[5] = 12;
        g.saves().requestSave(1);
        const std::string good = readAll(g.savePath(1));
        ASSERT_FALSE(good.empty());
        if (c.content)
            g.dir.write(fs::relative(g.savePath(1), g.dir.path()).string(), c.content(good));
        else
            fs::remove(g.savePath(1));
        // The game has moved on since: a load that is refused leaves it where it is now.
        talk(g);
        const std::string before = g.state();
        g.saves().requestLoad(1);
        const std::vector<std::string> errors = g.game.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(g.savePath(1)), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_EQ(g.state(), before);
        // The game goes on: the next page comes.
        g.key(Key::Enter);
        EXPECT_NE(g.state(), before);
        EXPECT_TRUE(g.game.errors().empty());
    }
}

TEST(Saves, TheTitleHasNothingToSaveAndItsKeyWGoesOnFromTheMostRecentSave) {
    GameWithSaves g;
    // No save yet: w does nothing at all.
    const std::string title = g.state();
    g.character('w');
    EXPECT_EQ(g.game->mode, "title");
    EXPECT_TRUE(g.game.errors().empty());
    // F5 on the title keeps nothing, and says why.
    g.key(Key::F5);
    const auto errors = g.game.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no game is under way"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(g.savePath(0)));
    (void)title;

    // Two saves; the one written last is the one w goes on from.
    toActionMode(g);
    g.game->flags[9] = 1;
    g.saves().requestSave(4);
    const std::string older = g.state();
    g.game->flags[9] = 2;
    g.saves().requestSave(2);
    const std::string newer = g.state();
    fs::last_write_time(g.savePath(4), fs::last_write_time(g.savePath(2)) - std::chrono::hours(1));
    {
        GameWithSaves fresh;  // another run of the game, with the same saves
        fs::create_directories(fresh.savesDir());
        fs::copy(g.savesDir(), fresh.savesDir(), fs::copy_options::recursive);
        EXPECT_EQ(fresh.game->mode, "title");
        fresh.character('w');
        EXPECT_TRUE(fresh.game.errors().empty());
        EXPECT_EQ(fresh.state(), newer);
        EXPECT_FALSE(fresh.game->titletimer->enabled());
    }
    (void)older;
}

TEST(Saves, AQuickSaveOrLoadIsSaidInTheCornerForAMoment) {
    GameWithSaves g;
    const gui::Notice& notice = g.shell->notice();
    g.key(Key::F5);  // refused on the title: nothing to say but the error
    EXPECT_EQ(notice.shown(), "");

    toActionMode(g);
    const auto game = frame(g);
    g.key(Key::F5);
    EXPECT_EQ(notice.shown(), "セーブしました");
    // Over the game, in the top right corner and nowhere else.
    const auto shown = window(g);
    ASSERT_EQ(shown.size(), game.size());
    int changed = 0, outside = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == game[i]) continue;
        ++changed;
        const int x = static_cast<int>(i % 600), y = static_cast<int>(i / 600);
        if (x < 600 - 140 || y > 40) ++outside;
    }
    EXPECT_GT(changed, 1000);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(frame(g) == game) << "the game itself is untouched";

    g.game.wait(gui::Notice::kShownMs + 20);
    EXPECT_EQ(notice.shown(), "");
    EXPECT_TRUE(window(g) == game) << "gone after its moment";

    g.key(Key::F9);
    EXPECT_EQ(notice.shown(), "ロードしました");
    g.key(Key::Escape);  // the menu takes its place, and closing it leaves the game bare
    EXPECT_EQ(notice.shown(), "");
    g.key(Key::Escape);
    EXPECT_FALSE(g.shell->menu().isOpen());
    EXPECT_TRUE(window(g) == game);
    EXPECT_TRUE(g.game.errors().size() == 1u) << "only the refusal on the title";
}

TEST(Saves, TheSlotScreensSaveInTheChosenSlotShowItAndLoadFromIt) {
    GameWithSaves g;
    toActionMode(g);
    g.key(Key::Escape);
    gui::Menu& menu = g.shell->menu();
    ASSERT_EQ(menu.top()->choose("セーブ"), "");
    ASSERT_EQ(menu.top()->name(), "save");
    // Slot 1 is chosen at first; the quick slot is entry 0.
    EXPECT_EQ(menu.top()->entries()[1].label, "1\r\n空き");
    EXPECT_EQ(menu.top()->selected(), 1);
    g.key(Key::Enter);
    ASSERT_TRUE(fs::exists(g.savePath(1)));
    ASSERT_TRUE(fs::exists(g.saves().slots().thumbnailPath(1)));
    ASSERT_EQ(menu.top()->name(), "save") << "saving stays on the screen";
    // The chapter, the place by its name and the date.
    const std::string label = menu.top()->entries()[1].label;
    EXPECT_EQ(label.rfind("1　第2章　" + gui::placeName(g.game->placeno) + "\r\n", 0), 0u) << label;
    EXPECT_NE(gui::placeName(g.game->placeno), "");
    // Every used slot shows its picture on its card; an empty one none.
    EXPECT_TRUE(static_cast<plat::Image*>(menu.top()->find("shot1"))->picture());
    EXPECT_FALSE(static_cast<plat::Image*>(menu.top()->find("shot2"))->picture());
    plat::PicturePtr thumb = g.saves().slots().thumbnail(1);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 150);
    EXPECT_EQ(thumb->height, 90);

    // Saving over it asks first, いいえ chosen: Enter twice keeps the save as it was.
    // Each save replaces the file whole: a new write is a new modification time.
    const auto first = fs::last_write_time(g.savePath(1));
    g.key(Key::Enter);
    ASSERT_EQ(menu.top()->name(), "confirm");
    EXPECT_EQ(g.selectedLabel(), "いいえ");
    g.key(Key::Enter);
    EXPECT_EQ(menu.top()->name(), "save");
    EXPECT_EQ(fs::last_write_time(g.savePath(1)), first) << "saved over without a はい";
    g.key(Key::Enter);
    g.key(Key::Up);  // はい
    g.key(Key::Enter);
    EXPECT_EQ(menu.top()->name(), "save");
    EXPECT_NE(fs::last_write_time(g.savePath(1)), first) << "はい did not save";
    EXPECT_EQ(menu.top()->selected(), 1);
    g.key(Key::Escape);
    g.key(Key::Escape);
    EXPECT_FALSE(menu.isOpen());
    // Nothing moved while the menu was open.
    const std::string saved = g.state();

    wander(g);
    g.key(Key::Escape);
    ASSERT_EQ(menu.top()->choose("ロード"), "");
    ASSERT_EQ(menu.top()->name(), "load");
    EXPECT_FALSE(menu.top()->entries()[0].enabled) << "an empty slot cannot be loaded";
    EXPECT_TRUE(menu.top()->entries()[1].enabled);
    EXPECT_FALSE(menu.top()->entries()[2].enabled);
    EXPECT_EQ(menu.top()->selected(), 1);
    // Over a game under way, loading asks first; いいえ goes back to the slots.
    g.key(Key::Enter);
    ASSERT_EQ(menu.top()->name(), "confirm");
    EXPECT_EQ(g.selectedLabel(), "いいえ");
    g.key(Key::Escape);
    EXPECT_EQ(menu.top()->name(), "load");
    g.key(Key::Enter);
    g.key(Key::Up);
    g.key(Key::Enter);
    EXPECT_FALSE(menu.isOpen()) << "loading goes back to the game";
    EXPECT_FALSE(g.game->paused);
    EXPECT_EQ(g.state(), saved);
    EXPECT_TRUE(g.game.errors().empty());
}

// Ten slots a page; PageDown and 次 show the next ten, PageUp and 前 the ten before, and a slot
// on a later page is saved and shown there.
TEST(Saves, TheSlotsComeTenAPageOnMorePages) {
    GameWithSaves g;
    toActionMode(g);
    g.key(Key::Escape);
    gui::Menu& menu = g.shell->menu();
    ASSERT_EQ(menu.top()->choose("セーブ"), "");
    auto* slots = dynamic_cast<gui::SlotScreen*>(menu.top());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->page(), 0);
    EXPECT_FALSE(slots->entries()[gui::SlotScreen::kPrevious].enabled);
    ASSERT_GE(gui::SlotScreen::pageCount(), 2);
    g.key(Key::PageDown);
    slots = dynamic_cast<gui::SlotScreen*>(menu.top());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->page(), 1);
    EXPECT_EQ(slots->entries()[1].label, "11\r\n空き");
    EXPECT_EQ(slots->slotOf(slots->selected()), 11);
    EXPECT_TRUE(slots->entries()[gui::SlotScreen::kPrevious].enabled);
    ASSERT_EQ(slots->choose("12"), "");
    EXPECT_TRUE(fs::exists(g.savePath(12)));
    slots = dynamic_cast<gui::SlotScreen*>(menu.top());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->page(), 1) << "the screen shows the new save where it is";
    EXPECT_EQ(slots->entries()[2].label.rfind("12　第2章　", 0), 0u);
    ASSERT_EQ(slots->choose("＜ 前"), "");
    slots = dynamic_cast<gui::SlotScreen*>(menu.top());
    EXPECT_EQ(slots->page(), 0);
    for (int i = 1; i + 1 < gui::SlotScreen::pageCount(); ++i) g.key(Key::PageDown);
    g.key(Key::PageDown);
    slots = dynamic_cast<gui::SlotScreen*>(menu.top());
    EXPECT_EQ(slots->page(), gui::SlotScreen::pageCount() - 1);
    EXPECT_FALSE(slots->entries()[gui::SlotScreen::kNext].enabled);
    g.key(Key::PageDown);
    EXPECT_EQ(dynamic_cast<gui::SlotScreen*>(menu.top())->page(), gui::SlotScreen::pageCount() - 1);
}

// F9 with nothing in the quick slot says so in the corner, and nothing goes wrong.
TEST(Saves, F9WithAnEmptyQuickSlotSaysSo) {
    GameWithSaves g;
    toActionMode(g);
    const std::string before = g.state();
    g.key(Key::F9);
    EXPECT_EQ(g.shell->notice().shown(), "クイックセーブなし");
    EXPECT_TRUE(g.game.errors().empty());
    EXPECT_EQ(g.state(), before);
}

// The history goes back with the game: a page read after the save is gone from it on loading,
// yet stays among the pages ever read (skipping still knows it).
TEST(Saves, TheHistoryIsKeptWithASaveAndGivenBackOnLoading) {
    GameWithSaves g;
    toActionMode(g);
    talk(g);
    g.game.wait(3000);  // the first page typed whole
    const auto& log = g.shell->reading().history().pages();
    ASSERT_FALSE(log.empty());
    const std::vector<gui::LoggedPage> atSave(log.begin(), log.end());
    g.key(Key::F5);
    ASSERT_EQ(g.saves().lastMessage(), "saved in the quick slot");

    g.click(300, 200);  // the next page
    g.game.wait(3000);
    ASSERT_EQ(log.size(), atSave.size() + 1);
    const std::size_t readAfter = g.shell->reading().readPages().size();

    g.key(Key::F9);
    ASSERT_EQ(g.saves().lastMessage(), "loaded from the quick slot");
    ASSERT_EQ(log.size(), atSave.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].id, atSave[i].id) << i;
        EXPECT_EQ(log[i].speaker, atSave[i].speaker) << i;
        EXPECT_EQ(log[i].text, atSave[i].text) << i;
    }
    EXPECT_FALSE(atSave.back().speaker.empty()) << "a conversation's page has who spoke";
    EXPECT_NE(atSave.back().text.find('\n'), std::string::npos) << "display lines kept apart";
    EXPECT_EQ(g.shell->reading().readPages().size(), readAfter);
}
