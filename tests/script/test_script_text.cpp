// SPDX-License-Identifier: MIT
// Loading script texts (loose files over built-in ones), the line buffer and where a script
// starts.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "script/script_text.h"
#include "script_fixture.h"

using scripttest::ScriptGame;

// Raw bytes are written so that one text can mix all three breaks. CR LF must count as a single
// break: taken as two, script a would have more than its four lines.
TEST(ScriptText, LinesEndAtCrLfLoneCrOrLoneLf) {
    ScriptGame s;
    s.dir.write("text/a.txt", "one\r\ntwo\rthree\nfour\r\n");
    s.dir.write("text/b.txt", "one\r\ntwo\rthree\nfour");
    s.dir.write("text/c.txt", "one\r\n\r\nthree\r\n");
    s.start("a");
    EXPECT_EQ(s.g->Memo1->count(), 4);
    EXPECT_EQ(s.g->Memo1->line(1), "two");
    EXPECT_EQ(s.g->Memo1->line(2), "three");
    s.g->mesmodeoff();
    s.start("b");
    EXPECT_EQ(s.g->Memo1->count(), 4);  // a final line break adds no line
    s.g->mesmodeoff();
    s.start("c");
    // Three, after two scripts of four lines, also shows that a new text replaces the old one in
    // Memo1 instead of being added to it.
    EXPECT_EQ(s.g->Memo1->count(), 3);  // an empty line is a line
    EXPECT_EQ(s.g->Memo1->line(1), "");
}

TEST(ScriptText, AScriptWithoutHeadersStartsAtLineOne) {
    ScriptGame s;
    s.script("ppl99", {"最初の頁", "次の頁", "end"});
    // A leftover place from an earlier script. Starting a conversation must drop it: reading
    // begins at the top, and mesline, which counts the lines read, is 1 after the first page.
    s.g->mesline = 5;
    s.start("ppl99");
    EXPECT_EQ(s.g->mode, "mes");
    EXPECT_TRUE(s.g->mesloaded);
    EXPECT_EQ(s.g->mesline, 1);
    EXPECT_EQ(s.shown(), ScriptGame::page({"最初の頁"}));
    EXPECT_TRUE(s.g->Pagecursor->visible());
    EXPECT_FALSE(s.g->mesbusy);
}

TEST(ScriptText, ASectionSetsAFlagAndTheNextClickStartsAtItsHeader) {
    ScriptGame s;
    s.script("ppl98", {"はじめまして。flag7=1.", "endcl", "", "page_flag7=1", "また会いましたね。",
                       "endcl"});
    s.start("ppl98");
    EXPECT_EQ(s.shown(), ScriptGame::page({"はじめまして。"}));
    EXPECT_EQ(s.g->flags[7], 1);
    s.g.click(300, 200);
    EXPECT_EQ(s.g->mode, "koudou");
    s.start("ppl98");
    EXPECT_EQ(s.g->mesline, 5);
    EXPECT_EQ(s.shown(), ScriptGame::page({"また会いましたね。"}));
}

TEST(ScriptText, LooseFileReplacesTheBuiltInText) {
    ScriptGame s;
    ASSERT_NE(plat::findResource("TEXT", "story1"), nullptr);
    s.dir.write("text/story1.txt", plat::utf8ToSjis("差し替えた一行目\n"));
    EXPECT_EQ(script::scriptBytes("story1"), plat::utf8ToSjis("差し替えた一行目\n"));
    // The text is looked up afresh on each call, so removing the loose file is enough to bring the
    // built-in one back.
    std::filesystem::remove(s.dir.path() / "text/story1.txt");
    const plat::ResourceEntry* r = plat::findResource("TEXT", "STORY1");
    EXPECT_EQ(script::scriptBytes("story1"),
              std::string(reinterpret_cast<const char*>(r->data), r->size));
}

// Narration keeps mesline between calls, where a conversation starts over. Each call shows one
// line, so five calls bring it from 0 to 5, and it goes on counting past the end of the text.
TEST(ScriptText, NarrationGoesOnWhereItStoppedThoughReloadedEachTime) {
    ScriptGame s;
    s.script("story9", {"一", "二", "三", "四", "五"});
    s.g->storyno = 9;
    s.g->storymodeon();
    for (int i = 0; i < 5; ++i) s.g->messagestart();
    EXPECT_EQ(s.g->mesline, 5);
    EXPECT_EQ(plat::sjisToUtf8(s.g->scrollcaption->caption()), ScriptGame::page({"五"}));
    // Past the last line the pages are empty, not errors.
    s.g->messagestart();
    EXPECT_EQ(s.g->mesline, 6);
    EXPECT_EQ(plat::sjisToUtf8(s.g->scrollcaption->caption()), ScriptGame::page({}));
    EXPECT_TRUE(s.takeErrors().empty());
}

TEST(ScriptText, BeforeAnyTextTheLineIsEnd) {
    ScriptGame s;
    // Filled beforehand, so that "end" can only have come from readstory.
    std::string line = "x";
    s.g->mesloaded = false;
    s.g->readstory(line);
    EXPECT_EQ(line, "end");
}

TEST(ScriptText, AMissingScriptIsReportedAndThePlaceComesBack) {
    ScriptGame s;
    s.script("ppl97", {"前の会話", "endcl"});
    s.start("ppl97");
    // This click reads endcl and closes the first conversation, so the missing script is asked for
    // from action mode, the mode that must be restored.
    s.g.click(300, 200);
    s.start("ppl96");
    s.takeErrors();
    EXPECT_TRUE(s.errorMentions({"ppl96", "not found"})) << (s.errors.empty() ? "" : s.errors[0]);
    EXPECT_EQ(s.g->mode, "koudou");
    EXPECT_FALSE(s.g->mesbusy);
    EXPECT_FALSE(s.g->Meswin->visible());
    // The game goes on: the next conversation works.
    s.start("ppl97");
    EXPECT_EQ(s.shown(), ScriptGame::page({"前の会話"}));
    EXPECT_TRUE(s.takeErrors().empty());
}

TEST(ScriptText, ABrokenHeaderNamesTheScriptAndTheLine) {
    ScriptGame s;
    s.script("obj95", {"一", "endcl", "", "page_flag3=x", "二", "endcl"});
    s.start("obj95");
    s.takeErrors();
    EXPECT_TRUE(
        s.errorMentions({"obj95", "line 4", "page_flag3=x", "'x' is not a valid integer value"}))
        << (s.errors.empty() ? "" : s.errors[0]);
    EXPECT_EQ(s.g->mode, "koudou");
    EXPECT_FALSE(s.g->mesbusy);
}
