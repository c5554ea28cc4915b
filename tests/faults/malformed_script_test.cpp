// SPDX-License-Identifier: MIT
// A loose script with every command malformed in turn. Each bad page is reported with the
// script's name and line, never leaves the message window stuck, and the next click goes on to
// the page after it, so the conversation still reaches its end.
#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

// Lines a script writer could get wrong; every one must give a clear error.
const char* const kMalformed[] = {
    "flag",              "flag1=",          "flagx=1.",         "flag1=x.",         "flag99=1.",
    "flag0=1.",          "flag1=99999999999.", "goto.",            "gotox.",
    "goto99999999999.",  "placeno.",        "placenox.",        "placeno",          "move.",
    "movex.",            "move",            "bg",               "bgzz",             "bg999",
    "ch1",               "ch99x",           "ch999",            "demo.",            "demox.",
    "demo",              "story=.",         "story=x.",         "story=",           "if_story=x/2",      "if_story=1/",     "if_story=1/x",     "if_flag1=1/",
    "if_flagx=1/2",      "if_flag1=x/2",    "if_flag99=1/2",    ".flag1=1.",        "goto1flag1=1",
};

// Tests and a flag command without their sign: the interpreter lets them pass as no-ops (a
// test without a sign tests nothing, a flag command without one changes nothing).
const char* const kWithoutSign[] = {"if_story", "if_flag", "if_flag12", "flag1*2.", "flag."};

void playThrough(const char* bad, std::size_t expectedErrors) {
    SCOPED_TRACE(bad);
    testsupport::ScratchDir dir;
    // The bad line between two good pages; the conversation ends on the third.
    dir.write("text/ppl11.txt", std::string("first page\r\n") + bad + "\r\nlast pageend\r\n");
    testsupport::HeadlessGame g;
    g.errors();
    g.startConversation("ppl11");
    EXPECT_EQ(g.errors(), std::vector<std::string>{});
    if (g->mode != "mes") {
        ADD_FAILURE() << "the first page did not start the conversation";
        return;
    }
    EXPECT_EQ(g->mesline, 1);

    g.click(300, 180);  // the bad page
    std::vector<std::string> e = g.errors();
    EXPECT_EQ(e.size(), expectedErrors) << "reported:\n" << joined(e);
    for (const std::string& m : e) {
        EXPECT_NE(m.find("ppl11"), std::string::npos) << m;
        EXPECT_NE(m.find("line 2"), std::string::npos) << m;
    }
    EXPECT_FALSE(g->mesbusy);
    if (g->mode != "mes") return;  // a conversation that cannot go on gives the place back
    EXPECT_TRUE(g->Pagecursor->visible());

    for (int i = 0; i < 5 && g->mode == "mes"; ++i) g.click(300, 180);
    EXPECT_EQ(g->mode, "koudou") << "the conversation never reached its last page";
    EXPECT_FALSE(g->mesbusy);
}

TEST(MalformedScript, EveryCommandInTurn) {
    for (const char* bad : kMalformed) playThrough(bad, 1);
}

TEST(MalformedScript, CommandsWithoutTheirSign) {
    for (const char* bad : kWithoutSign) playThrough(bad, 0);
}

// The same bad lines as page headers: the scan fails with the script and line named, and the
// player is back in the place instead of in an empty message window.
TEST(MalformedScript, BrokenPageHeaders) {
    for (const char* header : {"page_flagx=1", "page_flag1=x", "page_flag99=1", "page_story=x", "page_story=",
                               "page_flag1=99999999999"}) {
        SCOPED_TRACE(header);
        testsupport::ScratchDir dir;
        dir.write("text/ppl11.txt", std::string("first pageend\r\n\r\n") + header + "\r\nsecond pageend\r\n");
        testsupport::HeadlessGame g;
        g.errors();
        g.startConversation("ppl11");
        std::vector<std::string> e = g.errors();
        EXPECT_EQ(e.size(), 1u) << joined(e);
        for (const std::string& m : e) {
            EXPECT_NE(m.find("ppl11"), std::string::npos) << m;
            EXPECT_NE(m.find("line 3"), std::string::npos) << m;
        }
        EXPECT_EQ(g->mode, "koudou");
        EXPECT_FALSE(g->mesbusy);
    }
}

}  // namespace
