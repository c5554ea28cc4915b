// SPDX-License-Identifier: MIT
// What one script line will do, worked out without doing any of it: the commands the
// interpreter finds in the line, in the order they work, and the text left to show. clickmes
// runs the steps one by one; velmora-check reads them to tell a script's author what a line does.
//
// Commands are found by their first occurrence and cut out of the line as they are found, so a
// step can depend on what the steps before it took out: a line that begins "font_w//" turns into
// a comment once the look is taken out, and "end" cuts the last three bytes wherever it stands.
#pragma once
#include <string>
#include <vector>

namespace script {

// Every command, in the order the interpreter tests for it.
enum class Command {
    Comment,     // "//" at byte 1: the line makes no page
    StoryTest,   // "if_story" at byte 1, sign at byte 9, N "/" L: jump when the chapter compares
    FlagTest,    // "if_flag" at byte 1, F sign V "/" L: jump when the flag compares
    WhiteLook,   // "font_w"
    BlackLook,   // "font_b"
    Jump,        // "goto" N "."
    Flag,        // "flag" F sign V "." with sign "=", "+" or "-"
    Place,       // "placeno" N "."
    Move,        // "move" N ".": ends the conversation
    ShowPlace,   // "showplace"
    ClearPlace,  // "clearplace"
    Background,  // "bg" and three bytes
    Portrait,    // "ch" and three bytes
    Demo,        // "demo" N ".": on to the transition script
    EndClear,    // "endcl" at byte 1: ends the conversation; the whole line goes
    End,         // "end" anywhere: ends the conversation; the last three bytes go
    Chapter,     // "story=" N ".": ends the conversation and starts chapter N
    GameOver,    // "gameover": closes the game; the word stays in the line
};

// The word that starts the command in a line: "goto", "story=", "//".
const char* commandWord(Command c);

// The commands that end at the first "." of the line, in the order they work: goto, flag,
// placeno, move, demo, story=. In one line they work only when written in this order.
const std::vector<Command>& dottedCommands();

struct Step {
    Command command;
    std::string line;   // the line as it stood when the command was found
    std::string taken;  // the bytes the step takes out of the line (for end: the last three)
    // The sign of a test or a flag command; 0 when it has none, and the step then does nothing.
    char sign = 0;
    // Numbers as written; they are converted when the step runs, and fail there.
    std::string number;  // N; for flag and if_flag the flag F
    std::string value;   // V of flag and if_flag
    std::string target;  // L of the tests
    // A dotted command without a "." after it: running the step fails with this message, and
    // the plan ends with it.
    std::string error;
};

struct LinePlan {
    std::vector<Step> steps;
    std::string text;  // what is left of the line to show, when it makes a page

    // False when the line ended as a comment or a test (the next line is read instead) or a
    // step fails.
    bool makesPage() const;
    // The last step fails: the rest of the line is not handled.
    bool fails() const { return !steps.empty() && !steps.back().error.empty(); }
    // The first step of the command, or nullptr.
    const Step* find(Command c) const;
};

LinePlan planLine(std::string line);

}  // namespace script
