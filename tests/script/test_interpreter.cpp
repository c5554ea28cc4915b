// SPDX-License-Identifier: MIT
// The interpreter: commands in their order of tests, typing, the two looks, pages that end
// the conversation, and what a broken script does.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "script_fixture.h"

using scripttest::ScriptGame;

// Runs short scripts through a headless game and checks the state they leave behind. A test writes
// its scripts with ScriptGame::script, sets any flags or story number, then calls start, which
// returns once the first page is typed or the conversation is over; click(300, 200) then asks for
// the next page. Callbacks posted to the app before start run while the page is being typed, which
// is how clicks and closing in mid-page are tested. Table tests build a new ScriptGame per case,
// so that flags, mode and errors do not carry over.
TEST(Interpreter, FlagPlaceLookAndEndInOneLine) {
    ScriptGame s;
    // The background name and the black colour are set to something other than the expected
    // result, so the checks below can pass only if the script changed them.
    s.g->bgname = "bg902";
    s.g->Meswin->setColour(plat::rgb(0, 0, 0));
    s.script("ppl91", {"flag13=2.placeno2.font_wendcl"});
    s.start("ppl91");
    EXPECT_EQ(s.g->flags[13], 2);
    EXPECT_EQ(s.g->placeno, 2);
    EXPECT_EQ(s.g->bgname, "");
    EXPECT_EQ(s.g->Meswin->colour(), plat::rgb(255, 255, 255));
    EXPECT_EQ(s.g->mode, "koudou");
    EXPECT_EQ(s.g->mesline, 0);
    EXPECT_EQ(s.g->Meswin->caption(), "");
    EXPECT_FALSE(s.g->Meswin->visible());
    EXPECT_FALSE(s.g->mesbusy);
    EXPECT_TRUE(s.takeErrors().empty());
}

TEST(Interpreter, PlaceThenChapter) {
    ScriptGame s;
    s.script("demo2001", {"placeno10.story=4."});
    s.start("demo2001");
    EXPECT_EQ(s.g->placeno, 10);
    EXPECT_EQ(s.g->storyno, 4);
    EXPECT_EQ(s.g->mode, "story");
    // The chapter number names the next script: story=4 gives story4. The line counter goes back
    // to 0 so that script begins at its top.
    EXPECT_EQ(s.g->mesname, "story4");
    EXPECT_TRUE(s.g->storymode);
    EXPECT_EQ(s.g->storystep, 0);
    EXPECT_EQ(s.g->mesline, 0);
    EXPECT_EQ(s.g->Meswin->caption(), "");
    EXPECT_FALSE(s.g->Meswin->visible());
    EXPECT_FALSE(s.g->meswin_f->visible());
    EXPECT_TRUE(s.takeErrors().empty());
}

// The sign after the flag's number picks the operation: from 5, -2 gives 3, +2 gives 7 and =2
// gives 2. The text behind the full stop must be all that is typed, which shows that the command
// was taken off the line whole.
TEST(Interpreter, FlagArithmetic) {
    struct Case {
        const char* line;
        // The lowest int is written as -2147483647 - 1 in the table because 2147483648 does not
        // fit an int.
        int before, after;
    } cases[] = {{"flag3-2.", 5, 3},
                 {"flag3+2.", 5, 7},
                 {"flag3=2.", 5, 2},
                 {"flag3+0.", -4, -4},
                 {"flag3+1.", 2147483647, -2147483647 - 1},  // 32-bit, wrapping
                 {"flag3=00000000007.", 5, 7},  // leading zeros, as many as the author likes
                 {"flag00000000003+000000000000002.", 5, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptGame s;
        s.g->flags[3] = c.before;
        s.script("obj11", {std::string(c.line) + "文"});
        s.start("obj11");
        EXPECT_EQ(s.g->flags[3], c.after);
        EXPECT_EQ(s.shown(), ScriptGame::page({"文"}));
    }
    // Several flag commands in a row, then text.
    ScriptGame s;
    // Repeated flag commands run from left to right: flag1 becomes 4, flag2 goes from 0 to 3, then
    // flag1 drops to 3. With the subtraction first, flag1 would end as 4.
    s.script("obj12", {"flag1=4.flag2+3.flag1-1.残り"});
    s.start("obj12");
    EXPECT_EQ(s.g->flags[1], 3);
    EXPECT_EQ(s.g->flags[2], 3);
    EXPECT_EQ(s.shown(), ScriptGame::page({"残り"}));
}

TEST(Interpreter, PortraitsAndBackgrounds) {
    ScriptGame s;
    // One page per line, so each click below moves to the next command. The picture codes are
    // removed from the text before it is typed.
    s.script("ppl92", {"ch003こんにちは。", "ch000さようなら。", "bg903景色", "endcl"});
    s.start("ppl92");
    EXPECT_TRUE(s.g->Chara->visible());
    EXPECT_EQ(s.g->Chara->pictureName(), "ch003");
    EXPECT_EQ(s.shown(), ScriptGame::page({"こんにちは。"}));
    s.g.click(300, 200);
    // 000 hides the portrait and loads nothing.
    EXPECT_FALSE(s.g->Chara->visible());
    EXPECT_EQ(s.g->Chara->pictureName(), "ch003");
    EXPECT_EQ(s.shown(), ScriptGame::page({"さようなら。"}));
    s.g.click(300, 200);
    EXPECT_EQ(s.g->Bg->pictureName(), "bg903");
    EXPECT_EQ(s.g->bgname, "bg903");
    EXPECT_EQ(s.shown(), ScriptGame::page({"景色"}));
    s.g.click(300, 200);
    EXPECT_EQ(s.g->mode, "koudou");
    EXPECT_EQ(s.g->Chara->picture(),
              nullptr);  // the portrait is cleared when the conversation ends
    EXPECT_TRUE(s.takeErrors().empty());
}

TEST(Interpreter, CommandsRunInTestOrderNotLineOrder) {
    ScriptGame s;
    // Starts from white so that the black found below must come from font_b, although that command
    // stands last before the text.
    s.g->Meswin->setColour(plat::rgb(255, 255, 255));
    s.script("ppl93", {"flag1=2.bg107showplacefont_b夜の街", "endcl"});
    s.start("ppl93");
    EXPECT_EQ(s.g->flags[1], 2);
    EXPECT_EQ(s.g->Meswin->colour(), plat::rgb(0, 0, 0));
    // The picture comes after showplace, so it is what stays in Bg and in bgname.
    EXPECT_EQ(s.g->Bg->pictureName(), "bg107");
    EXPECT_EQ(s.g->bgname, "bg107");
    EXPECT_EQ(s.shown(), ScriptGame::page({"夜の街"}));
}

// Each look sets the text colour, the window's position and the frame together, and the page
// cursor follows: black text at 40 has no frame and its cursor at 80, white text at 282 has the
// frame and its cursor at 328.
TEST(Interpreter, TheTwoLooks) {
    ScriptGame s;
    s.script("obj13", {"font_b黒", "font_w白", "endcl"});
    s.start("obj13");
    EXPECT_EQ(s.g->Meswin->colour(), plat::rgb(0, 0, 0));
    EXPECT_EQ(s.g->Meswin->top(), 40);
    EXPECT_FALSE(s.g->meswin_f->visible());
    EXPECT_EQ(s.g->Pagecursor->top(), 80);
    EXPECT_EQ(s.g->Pagecursor->colour(), plat::rgb(0, 0, 0));
    EXPECT_EQ(s.g->Meswin->left(), 103);
    s.g.click(300, 200);
    EXPECT_EQ(s.g->Meswin->colour(), plat::rgb(255, 255, 255));
    EXPECT_EQ(s.g->Meswin->top(), 282);
    EXPECT_TRUE(s.g->meswin_f->visible());
    EXPECT_EQ(s.g->Pagecursor->top(), 328);
    EXPECT_EQ(s.g->Pagecursor->colour(), plat::rgb(255, 255, 255));
    EXPECT_EQ(s.g->Pagecursor->left(), 487);
}

TEST(Interpreter, CommentsAndTestsNeedNoClick) {
    struct Case {
        int storyno, flag5;
        const char* expected;
    } cases[] = {{2, 0, "五行目"}, {3, 0, "六行目"}, {3, 4, "七行目"}, {10, 0, "五行目"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScriptGame s;
        s.g->storyno = c.storyno;
        s.g->flags[5] = c.flag5;
        s.script("ppl94", {"// 注釈", "if_story=2/5", "if_flag5>3/7", "if_story<9/6", "五行目",
                           "六行目", "七行目"});
        s.start("ppl94");
        EXPECT_EQ(s.shown(), ScriptGame::page({c.expected}));
        EXPECT_TRUE(s.takeErrors().empty());
    }
}

TEST(Interpreter, JumpAndIndentation) {
    ScriptGame s;
    s.script("ppl95", {"goto3.「こんにちは」kg0元気ですかkg0", "飛ばされる", "三行目"});
    s.start("ppl95");
    EXPECT_EQ(s.shown(), ScriptGame::page({"「こんにちは」", "  元気ですか", "  ", "  ", "  ", "  ",
                                           "  ", "  "}));
    // mesline is the zero-based index of the next line to run, so goto3 stores 2. The jump takes
    // effect only at the next click; the text behind the command is typed first.
    EXPECT_EQ(s.g->mesline, 2);
    s.g.click(300, 200);
    EXPECT_EQ(s.shown(), ScriptGame::page({"三行目"}));
    // Past the end: empty pages, which type nothing (the window keeps its text); the
    // conversation does not end by itself.
    s.g.click(300, 200);
    // The counter was 3 after the third line and still moves on past the end of the script.
    EXPECT_EQ(s.g->mesline, 4);
    EXPECT_EQ(s.shown(), ScriptGame::page({"三行目"}));
    EXPECT_TRUE(s.takeErrors().empty());
    EXPECT_EQ(s.g->mode, "mes");
    EXPECT_TRUE(s.g->Pagecursor->visible());
}

// No case needs a click: the remaining text is typed and the conversation closes within start. The
// caption keeps that text although the window is hidden, so it can still be compared.
TEST(Interpreter, EndingsOfAConversation) {
    struct Case {
        const char* line;
        const char* typed;
    } cases[] = {
        {"さようなら。end", "さようなら。"},
        // endcl that is not at the start is handled as end: its last three bytes go.
        {"またね。endcl", "またね。en"},
        {"endcl残りは消える", ""},
        {"move3.歩き出した。", "歩き出した。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptGame s;
        s.g->bgname = "bg905";
        // The second line must never be reached.
        s.script("ppl81", {c.line, "次の行"});
        s.start("ppl81");
        EXPECT_EQ(s.g->mode, "koudou");
        EXPECT_EQ(s.g->mesline, 0);
        EXPECT_FALSE(s.g->Meswin->visible());
        EXPECT_FALSE(s.g->Pagecursor->visible());
        // A page with nothing left types nothing at all.
        EXPECT_EQ(s.shown(), *c.typed ? ScriptGame::page({c.typed}) : "");
        if (std::string(c.line).starts_with("move")) {
            EXPECT_EQ(s.g->placeno, 3);
            EXPECT_EQ(s.g->bgname, "bg905");  // move keeps the background override
        }
        EXPECT_TRUE(s.takeErrors().empty());
    }
}

TEST(Interpreter, TypingTwoBytesAStepAtTheGamesPace) {
    ScriptGame s;
    s.script("obj14", {"あいうkg0えお", "endcl"});
    std::uint64_t before = plat::app().nowMs();
    s.start("obj14");
    // Five characters of two bytes: five steps of 16 ms.
    EXPECT_EQ(plat::app().nowMs() - before, 5u * 16u);
    EXPECT_EQ(s.shown(), ScriptGame::page({"あいう", "えお"}));
}

TEST(Interpreter, AClickDuringTypingDoesNothing) {
    ScriptGame s;
    s.script("ppl82", {"長い長い頁です。", "二頁目", "endcl"});
    int clicks = 0;
    // Queued now, handled while the page is being typed.
    plat::app().post([&] {
        ++clicks;
        EXPECT_TRUE(s.g->mesbusy);
        s.g.click(300, 200);
        s.g->FormKeyPress(' ');
    });
    s.start("ppl82");
    // Proves that the callback ran; without it the test would pass even if no click had come
    // during typing.
    EXPECT_EQ(clicks, 1);
    // Still 1: a click that counted would have moved on to the second page.
    EXPECT_EQ(s.g->mesline, 1);
    EXPECT_EQ(s.shown(), ScriptGame::page({"長い長い頁です。"}));
    s.g.click(300, 200);
    EXPECT_EQ(s.shown(), ScriptGame::page({"二頁目"}));
}

TEST(Interpreter, GameoverClosesTheGame) {
    ScriptGame s;
    s.script("ppl83", {"gameover"});
    s.start("ppl83");
    EXPECT_TRUE(s.g->closed());
    EXPECT_TRUE(plat::app().terminated());
    EXPECT_FALSE(s.g->mesbusy);
}

TEST(Interpreter, ClosingTheWindowStopsTyping) {
    ScriptGame s;
    s.script("ppl84", {"とても長い頁をゆっくりと打っていく途中で窓が閉じられる。"});
    // Posted before start, so it is handled in the wait of the first typing step, when two bytes,
    // one character, are already shown.
    plat::app().post([&] { s.g->gameclose(); });
    std::uint64_t before = plat::app().nowMs();
    s.start("ppl84");
    EXPECT_TRUE(plat::app().terminated());
    // Leaving early must clear the busy mark just as a finished page does.
    EXPECT_FALSE(s.g->mesbusy);
    EXPECT_EQ(plat::app().nowMs() - before, 16u);  // one step, then it stopped
    EXPECT_EQ(s.shown(), ScriptGame::page({"と"}));
}

TEST(Interpreter, InStoryModeALineBecomesACaption) {
    ScriptGame s;
    s.script("story9", {"一頁目kg0二行目", "次の頁"});
    // The number is set before story mode is entered, because nothing here sets mesname: story9 is
    // found through storyno.
    s.g->storyno = 9;
    s.g->storymodeon();
    s.g->messagestart();
    EXPECT_TRUE(s.g->scrollcaption->visible());
    EXPECT_EQ(s.g->scrollcaption->top(), 360);
    EXPECT_EQ(plat::sjisToUtf8(s.g->scrollcaption->caption()),
              ScriptGame::page({"一頁目", "二行目"}));
    // There is no earlier caption yet, so nothing has to slide away.
    EXPECT_FALSE(s.g->scrollfade);
    // Shows the command bar first, so that finding Com1 hidden below means something.
    s.g->showcommand();
    s.g.ticks(20);
    // Read after the ticks and not assumed to be 360, since the caption may have moved. The
    // outgoing caption must take over at this height or the text would jump.
    const int oldTop = s.g->scrollcaption->top();
    s.g->messagestart();
    // The previous caption slides away, the new one rises, the command bar and the cursor hide.
    EXPECT_TRUE(s.g->scrollfade);
    EXPECT_EQ(s.g->scrollcaption_f->top(), oldTop);
    EXPECT_EQ(plat::sjisToUtf8(s.g->scrollcaption_f->caption()),
              ScriptGame::page({"一頁目", "二行目"}));
    EXPECT_EQ(plat::sjisToUtf8(s.g->scrollcaption->caption()), ScriptGame::page({"次の頁"}));
    EXPECT_FALSE(s.g->Com1->visible());
    EXPECT_FALSE(s.g->Pagecursor->visible());
    EXPECT_FALSE(s.g->mesbusy);
    EXPECT_EQ(s.shown(), "");  // nothing typed
}

TEST(Interpreter, DemoGoesOnWithTheTransitionScript) {
    ScriptGame s;
    // The text behind demo8001. still belongs to this page and is typed, while mesname already
    // names the script for the next click.
    s.script("ppl85", {"demo8001.扉が開く。"});
    s.script("demo8001", {"違う頁", "endcl", "", "page_story=2", "扉の向こう", "endcl"});
    s.start("ppl85");
    EXPECT_EQ(s.shown(), ScriptGame::page({"扉が開く。"}));
    EXPECT_EQ(s.g->mesname, "demo8001");
    // Index 4 is the fifth line, just below page_story=2; the page above that mark is passed over.
    EXPECT_EQ(s.g->mesline, 4);
    s.g.click(300, 200);
    EXPECT_EQ(s.shown(), ScriptGame::page({"扉の向こう"}));
    s.g.click(300, 200);
    EXPECT_EQ(s.g->mode, "koudou");
}

// Script errors: reported with the script, the line number and the line; the game goes on.
TEST(Interpreter, ScriptErrorsAreReportedAndTheNextClickGoesOn) {
    // Each faulty line is the second of four, so a case shows the page before it, the report, and
    // the page after it. Numbers take digits only and must fit 32 bits: 2147483648 is one too
    // large, whatever zeros lead it. Flag numbers outside 1 to 50 are refused in tests as well as
    // in assignments.
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"flag1=x.", "'x' is not a valid integer value"},
        {"flag1=-1.", "'-1' is not a valid integer value"},
        {"flag1=00000000002147483648.", "'00000000002147483648' is not a valid integer value"},
        {"flag51=1.", "1 to 50"},
        {"if_flag0=1/3", "1 to 50"},
        {"goto3", "'goto' has no '.'"},
        {"ab.placeno3", "'placeno' has no '.'"},
        {"if_story=2/", "'' is not a valid integer value"},
        {"bg999", "Resource bg999 not found"},
        {"ch009", "Resource ch009 not found"},
        {"page_flag3=1", "'flag' has no '.'"},
        {"demo9999.", "demo9999 not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptGame s;
        s.script("ppl86", {"一頁目", c.line, "三頁目", "endcl"});
        s.start("ppl86");
        s.g.click(300, 200);
        // Fills s.errors, which errorMentions searches; without this call it would look at an
        // older list.
        s.takeErrors();
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_TRUE(s.errorMentions({"ppl86", "line 2", std::string("\"") + c.line + "\"", c.why}))
            << s.errors[0];
        EXPECT_FALSE(s.g->mesbusy);
        EXPECT_EQ(s.g->mode, "mes");
        EXPECT_TRUE(s.g->Pagecursor->visible());
        s.g.click(300, 200);
        EXPECT_EQ(s.shown(), ScriptGame::page({"三頁目"}));
        s.g.click(300, 200);
        EXPECT_EQ(s.g->mode, "koudou");
    }
}

TEST(Interpreter, TestsAndFlagsWithoutASignChangeNothing) {
    ScriptGame s;
    // Not zero, so that a flag command wrongly read as an assignment or a reset would show.
    s.g->flags[5] = 1;
    s.script("ppl87", {"if_flag5/4", "if_story2/4", "flag5.残る", "四行目"});
    s.start("ppl87");
    EXPECT_EQ(s.g->flags[5], 1);
    EXPECT_EQ(s.shown(), ScriptGame::page({"残る"}));
    EXPECT_TRUE(s.takeErrors().empty());
}

TEST(Interpreter, APageThatNeverEndsIsAnErrorNotAHang) {
    ScriptGame s;
    s.g->storyno = 2;
    s.script("ppl88", {"if_story=2/1"});
    s.start("ppl88");
    s.takeErrors();
    EXPECT_TRUE(s.errorMentions({"ppl88", "line 1", "round in a circle"}));
    EXPECT_FALSE(s.g->mesbusy);
    // Unlike the errors above, this one ends the conversation: another click would only enter the
    // same circle.
    EXPECT_EQ(s.g->mode, "koudou");
}
