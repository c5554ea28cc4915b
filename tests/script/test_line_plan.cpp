// SPDX-License-Identifier: MIT
// What a line will do, without doing it: the commands in the order they work, what each takes
// out of the line as it stands then, and what is left to show; the odd cases that come from
// finding every command by its first occurrence.
#include <gtest/gtest.h>

#include "script/line_plan.h"

using script::Command;

namespace {

std::string describe(const script::LinePlan& plan) {
    std::string s;
    for (const script::Step& step : plan.steps) {
        s += script::commandWord(step.command);
        if (!step.taken.empty()) s += "[" + step.taken + "]";
        if (step.sign) s += std::string(" ") + step.number + step.sign + step.value;
        if (!step.target.empty()) s += "/" + step.target;
        if (!step.error.empty()) s += " fails: " + step.error;
        s += "; ";
    }
    return s + (plan.makesPage() ? "shows \"" + plan.text + "\"" : "no page");
}

TEST(LinePlan, CommandsInTheOrderTheyWork) {
    const struct {
        const char* line;
        const char* plan;
    } cases[] = {
        // Effects in test order, not line order: the look first, the picture last.
        {"flag1=2.bg107showplacefont_btext",
         "font_b[font_b]; flag[flag1=2.] 1=2; showplace[showplace]; bg[bg107]; shows \"text\""},
        {"placeno10.story=4.", "placeno[placeno10.]; story=[story=4.]; shows \"\""},
        {"goto3.flag1+2.flag1-1.x",
         "goto[goto3.]; flag[flag1+2.] 1+2; flag[flag1-1.] 1-1; shows \"x\""},
        {"move3.demo2001.text", "move[move3.]; demo[demo2001.]; shows \"text\""},
        // A flag command without a sign changes nothing, but is taken out.
        {"flag5.x", "flag[flag5.]; shows \"x\""},
        // Tests: the sign at byte 9 for if_story, the first of =, <, > for if_flag.
        {"if_story<9/3", "if_story 9</3; no page"},
        {"if_story2/4", "if_story; no page"},
        {"if_flag12>0/7", "if_flag 12>0/7; no page"},
        // A line that becomes a comment or a test once a look is taken out of it.
        {"font_w//note", "font_w[font_w]; //; no page"},
        {"clearplace//endcl", "clearplace[clearplace]; //; no page"},
        {"font_bif_flag3>1/7", "font_b[font_b]; if_flag 3>1/7; no page"},
        // endcl only at the start of what is left; elsewhere it is end, and end cuts the last
        // three bytes wherever it stands.
        {"endcl rest", "endcl[endcl rest]; shows \"\""},
        {"textendcl", "end[dcl]; shows \"texten\""},
        {"word end.", "end[nd.]; shows \"word e\""},
        {"ch001endcl", "ch[ch001]; endcl[endcl]; shows \"\""},
        // First occurrences eat into each other: "bg" takes the portrait's bytes, "ch" the end.
        {"bgch001x", "bg[bgch0]; shows \"01x\""},
        {"chend", "ch[chend]; shows \"\""},
        {"backend", "end[end]; shows \"back\""},
        // game over stays in the line.
        {"gameover", "gameover; shows \"gameover\""},
        // A dotted command ends at the first "." of the line: written out of order, it fails, and
        // nothing after it is done.
        {"placeno3.flag2=1.x", "flag fails: 'flag' has no '.' after its number; no page"},
        {"font_wgoto", "font_w[font_w]; goto fails: 'goto' has no '.' after its number; no page"},
        // Numbers are kept as written: they are converted, and fail, when the step runs.
        {"flag3=x.", "flag[flag3=x.] 3=x; shows \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(describe(script::planLine(c.line)), c.plan);
    }
}

// The dotted commands work in the order dottedCommands() gives, and in no other: written in it
// they all work; any two written the other way round fail at the one that works first.
TEST(LinePlan, DottedCommandsWorkOnlyInTheirOrder) {
    const std::vector<Command>& dotted = script::dottedCommands();
    ASSERT_EQ(dotted.size(), 6u);
    std::string inOrder;
    for (Command c : dotted) inOrder += std::string(script::commandWord(c)) + "1.";
    const script::LinePlan plan = script::planLine(inOrder);
    EXPECT_FALSE(plan.fails()) << describe(plan);
    ASSERT_EQ(plan.steps.size(), dotted.size()) << describe(plan);
    for (std::size_t i = 0; i < dotted.size(); ++i) EXPECT_EQ(plan.steps[i].command, dotted[i]);

    for (std::size_t i = 0; i + 1 < dotted.size(); ++i) {
        const std::string swapped = std::string(script::commandWord(dotted[i + 1])) + "1." +
                                    script::commandWord(dotted[i]) + "1.";
        SCOPED_TRACE(swapped);
        const script::LinePlan p = script::planLine(swapped);
        ASSERT_TRUE(p.fails()) << describe(p);
        EXPECT_EQ(p.steps.back().command, dotted[i]);
    }
}

}  // namespace
