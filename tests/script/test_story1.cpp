// SPDX-License-Identifier: MIT
// The title narration as built in: fifteen lines of Japanese narration, each caption fitting
// the window, with nothing in it that the interpreter would take for a command.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/text.h"
#include "script/display_lines.h"
#include "script_fixture.h"

TEST(Story1, FifteenNarrationLinesThatFitTheWindow) {
    const plat::ResourceEntry* r = plat::findResource("TEXT", "story1");
    ASSERT_NE(r, nullptr);
    const std::string bytes(reinterpret_cast<const char*>(r->data), r->size);
    ASSERT_TRUE(plat::validSjis(bytes));
    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g(false);
    g->Memo1->setText(bytes);
    ASSERT_EQ(g->Memo1->count(), 15);
    const plat::Font& font = plat::Font::get(13);
    for (int i = 0; i < 15; ++i) {
        std::string line = g->Memo1->line(i);
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(line.empty());
        // Only the line break may be written in Latin letters; everything else is Japanese.
        std::string text = line;
        for (std::size_t p; (p = text.find("kg0")) != std::string::npos;)
            text.replace(p, 3, "\x81\x40");
        for (unsigned char c : plat::sjisToUtf8(text))
            EXPECT_GE(c, 0x80) << "an ASCII character in line " << i + 1;
        for (const auto& display : script::splitDisplayLines(line))
            EXPECT_LE(font.width(plat::sjisToUtf8(display)), 600) << plat::sjisToUtf8(display);
    }
}

// Played through the interpreter, every line rises whole, with nothing cut out of it.
TEST(Story1, EveryLineBecomesItsWholeCaption) {
    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
    g->titletimer->setEnabled(false);
    for (int n = 1; n <= 15; ++n) {
        g->messagestart();
        EXPECT_EQ(g->mesline, n);
        std::string line = g->Memo1->line(n - 1);
        EXPECT_EQ(g->scrollcaption->caption(),
                  script::joinDisplayLines(script::splitDisplayLines(line)))
            << n;
    }
    EXPECT_EQ(g->mode, "title");
    EXPECT_TRUE(g.errors().empty());
}
