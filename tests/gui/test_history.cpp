// SPDX-License-Identifier: MIT
// The history of what was read, over the real game: what a conversation leaves in it (who
// spoke, the text, the order), that it keeps the last 200 pages, and the screen that shows it:
// opened by the wheel or 履歴, scrolled, closed by the wheel past its end, Escape or the right
// button.
#include <gtest/gtest.h>

#include <map>

#include "game/Unit1.h"
#include "gui/history_screen.h"
#include "gui/page_log.h"
#include "menu_fixture.h"
#include "platform/text.h"

using plat::Key;
using testsupport::GameWithMenu;

namespace {

const gui::PageLog& history(GameWithMenu& g) { return g.shell->reading().history(); }

// Takes every page of the conversation under way, as clicks would.
int clickThrough(GameWithMenu& g) {
    int clicks = 0;
    while (g.game->mode == "mes" && clicks < 100) {
        g.game.wait(3000);  // the page is typed
        g.click(300, 200);
        ++clicks;
    }
    return clicks;
}

std::string utf8(const std::string& sjis) { return plat::sjisToUtf8(sjis); }

gui::HistoryScreen* historyScreen(GameWithMenu& g) {
    return dynamic_cast<gui::HistoryScreen*>(g.menu().top());
}

}  // namespace

TEST(History, AConversationLeavesItsPagesWithWhoSpokeInTheOrderRead) {
    GameWithMenu g;
    g.game.startConversation("ppl11");
    clickThrough(g);
    ASSERT_EQ(g.game->mode, "koudou");
    const auto& pages = history(g).pages();
    // Lines 1 to 6 are pages; line 7 ends the conversation with nothing to read.
    ASSERT_EQ(pages.size(), 6u);
    const struct {
        int line;
        const char* speaker;
        const char* text;
    } expected[] = {
        {1, "旅人", "「おや、こんな砂の果てで人に会うとはね。\n  ずいぶん長く歩いてきたようだ。」"},
        {2, "旅人",
         "「わたしは旅人さ。町から町へ、話を集めて歩いている。\n  "
         "この先の町のうわさを聞いて、ここまで来た。」"},
        {3, "旅人",
         "「ヴェルモラ。夜ごとに砂の風が吹いて、\n  人々の記憶をさらっていく町だそうだ。」"},
        {4, "旅人",
         "「その本、地図が描いてあるね。……この印は、\n  "
         "ヴェルモラだ。きみも、あの町へ行くのかい？」"},
        // Narration in the picture: nobody speaks it.
        {5, "", "そのとき、風の向きが変わった。\n砂の丘がくずれ、町へ続く道が現れた。"},
        {6, "", "旅人の姿は、いつのまにか消えていた。\n道の先で、町の門が朝日を受けている。"},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].id, (gui::PageId{"ppl11", expected[i].line})) << i;
        EXPECT_EQ(pages[i].speaker, expected[i].speaker) << i;
        EXPECT_EQ(utf8(pages[i].text), expected[i].text) << i;
    }
}

// Each line is credited to who says it: the portrait beside it, or, with none, the person of a
// conversation only when they are drawn without a portrait. At the gate, Mina gives her name
// between the guardian's lines with no portrait shown: nobody is credited, never the guardian.
TEST(History, EachLineIsCreditedToWhoSaysIt) {
    GameWithMenu g;
    plat::app().guarded([&] {
        g.game->gamestart();
        g.game->flags[11] = 3;
        g.game->placeno = 2;
        g.game->koudouon();
        g.game->mesname = "ppl21";
        g.game->messagestart();
    });
    clickThrough(g);
    std::map<int, std::string> speakers;
    for (const gui::LoggedPage& p : history(g).pages())
        if (p.id.script == "ppl21") speakers[p.id.line] = p.speaker;
    ASSERT_EQ(speakers.count(7), 1u) << "the conversation did not reach the guardian's question";
    EXPECT_EQ(speakers[7], "門の番人");
    ASSERT_EQ(speakers.count(8), 1u);
    EXPECT_EQ(speakers[8], "") << "Mina's own words credited to someone";
    EXPECT_EQ(speakers[9], "門の番人");

    // The table of cases behind it.
    const std::string speech = plat::utf8ToSjis("「はい。」");
    const struct {
        const char* script;
        const char* portrait;
        const char* speaker;
    } cases[] = {
        {"ppl21", "ch005", "門の番人"}, {"ppl21", "CH005", "門の番人"},
        {"ppl21", "", ""},              {"ppl41", "ch004", "泉の番の女"},
        {"ppl61", "", "機織りの女"},    {"ppl99", "", "？"},
        {"ppl21", "ch077", "？"},       {"story1", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::speakerOf(c.script, speech, c.portrait), c.speaker)
            << c.script << " " << c.portrait;
    EXPECT_EQ(gui::speakerOf("ppl21", plat::utf8ToSjis("番人の体が、くずれた。"), "ch005"), "")
        << "narration is nobody's";
}

TEST(History, ChapterNarrationIsKeptAndAnEmptyCaptionIsNot) {
    GameWithMenu g;
    g.click(300, 200);
    for (int i = 0; i < 59; ++i) g.character('q');
    ASSERT_EQ(g.game->mode, "koudou");
    // Captions come with steps 8 to 56; the seventh is past the end of story2 and empty.
    const auto& pages = history(g).pages();
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].id, (gui::PageId{"story2", static_cast<int>(i) + 1}));
        EXPECT_EQ(pages[i].speaker, "");
    }
    EXPECT_EQ(g.shell->reading().readPages().size(), 7u)
        << "the empty caption was read all the same";
}

// Over a page of the message window, the history's panel hides it: the frame inside the panel
// is the same whether the message window holds text or not.
TEST(History, TheMessageWindowsTextDoesNotShowThroughThePanel) {
    GameWithMenu g;
    g.game.startConversation("ppl11");
    g.game.wait(3000);
    ASSERT_FALSE(g.game->Meswin->caption().empty());
    plat::app().wheel(300, 200, 1);
    ASSERT_NE(historyScreen(g), nullptr);
    const plat::Picture withText = g.game->composeFrame();
    g.game->Meswin->setCaption("");
    const plat::Picture without = g.game->composeFrame();
    const plat::Rect panel = g.menu().top()->find("panel")->bounds();
    int differing = 0;
    for (int y = panel.top; y < panel.bottom; ++y)
        for (int x = panel.left; x < panel.right; ++x)
            differing += withText.at(x, y) != without.at(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the message window's text show through the history";
}

TEST(History, KeepsTheLastTwoHundredPages) {
    gui::PageLog log;
    for (int i = 1; i <= 250; ++i) log.add({{"ppl11", i}, "", std::to_string(i)});
    ASSERT_EQ(log.pages().size(), gui::PageLog::kLength);
    EXPECT_EQ(log.pages().front().text, "51");
    EXPECT_EQ(log.pages().back().text, "250");
}

TEST(History, TheWheelOrTheMenuOpensItAndTheWheelPastTheEndEscapeOrTheRightButtonCloseIt) {
    const struct {
        const char* what;
        std::function<void(GameWithMenu&)> open;
        std::function<void(GameWithMenu&)> close;
        const char* after;  // the screen left when it closed
    } cases[] = {
        {"wheel, wheel down", [](GameWithMenu&) { plat::app().wheel(300, 200, 1); },
         [](GameWithMenu&) { plat::app().wheel(300, 200, -1); }, ""},
        {"wheel, Escape", [](GameWithMenu&) { plat::app().wheel(300, 200, 1); },
         [](GameWithMenu& g) { g.key(Key::Escape); }, ""},
        {"wheel, right button", [](GameWithMenu&) { plat::app().wheel(300, 200, 1); },
         [](GameWithMenu& g) { g.click(300, 200, plat::Button::Right); }, ""},
        {"履歴, Escape",
         [](GameWithMenu& g) {
             g.key(Key::Escape);
             g.key(Key::Down);  // オート, in a game under way
             g.key(Key::Down);
             g.key(Key::Enter);
         },
         [](GameWithMenu& g) { g.key(Key::Escape); }, "menu"},
    };
    for (const auto& c : cases) {
        GameWithMenu g;
        g.game.startConversation("ppl11");
        g.game.wait(3000);
        c.open(g);
        ASSERT_NE(historyScreen(g), nullptr) << c.what;
        EXPECT_TRUE(g.game->paused) << c.what;
        EXPECT_EQ(g.game->overlay(), g.menu().top()) << c.what;
        // The newest page is at the bottom, where it opens.
        EXPECT_TRUE(historyScreen(g)->atEnd()) << c.what;
        c.close(g);
        EXPECT_EQ(g.screen(), c.after) << c.what;
        EXPECT_EQ(g.game->paused, g.menu().isOpen()) << c.what;
        EXPECT_EQ(g.game->mode, "mes") << c.what << ": the game saw none of it";
    }
    // The wheel down with nothing open does nothing.
    GameWithMenu g;
    plat::app().wheel(300, 200, -1);
    EXPECT_FALSE(g.menu().isOpen());
}

TEST(History, ScrollsByWheelAndKeysAndClosesOnlyFromTheEnd) {
    GameWithMenu g;
    g.game.startConversation("ppl11");
    clickThrough(g);
    plat::app().wheel(300, 200, 1);
    gui::HistoryScreen* h = historyScreen(g);
    ASSERT_NE(h, nullptr);
    // Six pages: a speaker line for four, two lines each, a blank between pages.
    ASSERT_EQ(h->lineCount(), 4 + 12 + 5);
    ASSERT_GT(h->lineCount(), h->rowsShown()) << "too few lines to scroll";
    const int end = h->lineCount() - h->rowsShown();
    EXPECT_EQ(h->firstShown(), end);
    plat::app().wheel(300, 200, 1);
    EXPECT_EQ(h->firstShown(), end - gui::HistoryScreen::kWheelLines);
    g.key(Key::PageUp);
    EXPECT_EQ(h->firstShown(), 0) << "a page up goes no further than the top";
    g.key(Key::Down);
    EXPECT_EQ(h->firstShown(), 1);
    g.key(Key::PageDown);
    EXPECT_EQ(h->firstShown(), end);
    g.key(Key::Down);
    EXPECT_EQ(h->firstShown(), end) << "a key never closes it";
    plat::app().wheel(300, 200, 1);
    plat::app().wheel(300, 200, -1);  // back at the end: still open
    EXPECT_EQ(historyScreen(g), h);
    plat::app().wheel(300, 200, -1);  // past the end
    EXPECT_FALSE(g.menu().isOpen());
}

TEST(History, ShowsWhoSpokeAndTheText) {
    GameWithMenu g;
    g.game.startConversation("ppl11");
    g.game.wait(3000);
    plat::app().wheel(300, 200, 1);
    gui::HistoryScreen* h = historyScreen(g);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->lineCount(), 3);
    auto caption = [&](int row) {
        return utf8(dynamic_cast<plat::Label*>(h->find("line" + std::to_string(row)))->caption());
    };
    EXPECT_EQ(caption(0), "旅人");
    EXPECT_EQ(caption(1), "「おや、こんな砂の果てで人に会うとはね。");
    EXPECT_EQ(caption(2), "  ずいぶん長く歩いてきたようだ。」");
    EXPECT_EQ(caption(3), "");
}
