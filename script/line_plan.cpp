// SPDX-License-Identifier: MIT
// The interpreter's order of tests, on a copy of the line: a command found is cut out, and the
// tests restart from the first one or go on with the next, as each command says.
#include "script/line_plan.h"

#include <cstring>

#include "game/strutil.h"

using game::Copy;
using game::Delete;
using game::Pos;

namespace script {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int wordLength(Command c) { return static_cast<int>(std::strlen(commandWord(c))); }

// The first of the signs, looked for in the order given; 0 when none is there.
char firstSign(const std::string& s, const char* signs, int& at) {
    for (const char* c = signs; *c; ++c) {
        at = Pos(std::string_view(c, 1), s);
        if (at) return *c;
    }
    at = 0;
    return 0;
}

class Planner {
  public:
    explicit Planner(std::string line) : line_(std::move(line)) {}

    LinePlan run() {
        for (;;) {
            // 1. to 3. Comments and tests take the whole line; the next one is read.
            if (startsWith(line_, commandWord(Command::Comment))) {
                add(Command::Comment);
                return done();
            }
            if (startsWith(line_, commandWord(Command::StoryTest))) {
                storyTest();
                return done();
            }
            if (startsWith(line_, commandWord(Command::FlagTest))) {
                flagTest();
                return done();
            }
            // 4., 5. The looks.
            if (cutWord(Command::WhiteLook) || cutWord(Command::BlackLook)) continue;
            // 6. Jump, then on with the next test.
            if (int p = found(Command::Jump))
                if (!cutDotted(Command::Jump, p)) return done();
            // 7. Flag.
            if (int p = found(Command::Flag)) {
                Step* s = cutDotted(Command::Flag, p);
                if (!s) return done();
                flagParts(*s);
                continue;
            }
            // 8. Place.
            if (int p = found(Command::Place)) {
                if (!cutDotted(Command::Place, p)) return done();
                continue;
            }
            // 9. Move, then on with the next test.
            if (int p = found(Command::Move))
                if (!cutDotted(Command::Move, p)) return done();
            // 10., 11.
            if (cutWord(Command::ShowPlace) || cutWord(Command::ClearPlace)) continue;
            // 12. Pictures, until none is left.
            while (cutPicture(Command::Background) || cutPicture(Command::Portrait)) {
            }
            // 13. Demo.
            if (int p = found(Command::Demo))
                if (!cutDotted(Command::Demo, p)) return done();
            // 14. End and clear: only at the start of what is left.
            if (startsWith(line_, commandWord(Command::EndClear))) {
                add(Command::EndClear).taken = line_;
                line_.clear();
            }
            // 15. End: the last three bytes go, wherever "end" stands.
            if (found(Command::End)) {
                const int at = static_cast<int>(line_.size()) - 2;
                add(Command::End).taken = Copy(line_, at, 3);
                Delete(line_, at, 3);
            }
            // 16. Chapter.
            if (int p = found(Command::Chapter))
                if (!cutDotted(Command::Chapter, p)) return done();
            // 17. Game over: the word stays.
            if (found(Command::GameOver)) add(Command::GameOver);
            plan_.text = std::move(line_);
            return std::move(plan_);
        }
    }

  private:
    Step& add(Command c) {
        plan_.steps.push_back(Step{c, line_});
        return plan_.steps.back();
    }

    LinePlan done() { return std::move(plan_); }

    int found(Command c) const { return Pos(commandWord(c), line_); }

    // A plain word: taken out where it stands.
    bool cutWord(Command c) {
        const int p = found(c);
        if (!p) return false;
        add(c).taken = Copy(line_, p, wordLength(c));
        Delete(line_, p, wordLength(c));
        return true;
    }

    // "bg" or "ch" and three bytes: the name of the picture.
    bool cutPicture(Command c) {
        const int p = found(c);
        if (!p) return false;
        add(c).taken = Copy(line_, p, 5);
        Delete(line_, p, 5);
        return true;
    }

    // A dotted command at p, through the first "." of the line. Without a "." after it the
    // step fails, and the plan ends there.
    Step* cutDotted(Command c, int p) {
        Step& s = add(c);
        const int d = Pos(".", line_);
        if (d < p) {
            s.error = std::string("'") + commandWord(c) + "' has no '.' after its number";
            return nullptr;
        }
        const int n = wordLength(c);
        s.taken = Copy(line_, p, d - p + 1);
        s.number = Copy(line_, p + n, d - p - n);
        Delete(line_, p, d - p + 1);
        return &s;
    }

    // flag F sign V ".": the sign is the first "=", else "+", else "-" of the command.
    static void flagParts(Step& s) {
        int q = 0;
        s.number.clear();
        s.sign = firstSign(s.taken, "=+-", q);
        if (!s.sign) return;
        const int n = wordLength(Command::Flag);
        s.number = Copy(s.taken, n + 1, q - n - 1);
        std::string rest = s.taken;
        Delete(rest, 1, q);
        s.value = Copy(rest, 1, Pos(".", rest) - 1);
    }

    // if_story: the sign at byte 9, N up to the first "/", L after it.
    void storyTest() {
        Step& s = add(Command::StoryTest);
        const int n = wordLength(Command::StoryTest);
        const char sign =
            static_cast<int>(line_.size()) > n ? line_[static_cast<std::size_t>(n)] : 0;
        if (sign != '=' && sign != '<' && sign != '>') return;
        s.sign = sign;
        const int slash = Pos("/", line_);
        s.number = Copy(line_, n + 2, slash - n - 2);
        s.target = Copy(line_, slash + 1, static_cast<int>(line_.size()));
    }

    // if_flag: the sign is the first "=", else "<", else ">"; F before it, then V "/" L.
    void flagTest() {
        Step& s = add(Command::FlagTest);
        int p = 0;
        s.sign = firstSign(line_, "=<>", p);
        if (!s.sign) return;
        const int n = wordLength(Command::FlagTest);
        s.number = Copy(line_, n + 1, p - n - 1);
        std::string rest = line_;
        Delete(rest, 1, p);
        const int slash = Pos("/", rest);
        s.value = Copy(rest, 1, slash - 1);
        s.target = Copy(rest, slash + 1, static_cast<int>(rest.size()));
    }

    std::string line_;
    LinePlan plan_;
};

}  // namespace

const char* commandWord(Command c) {
    switch (c) {
        case Command::Comment:
            return "//";
        case Command::StoryTest:
            return "if_story";
        case Command::FlagTest:
            return "if_flag";
        case Command::WhiteLook:
            return "font_w";
        case Command::BlackLook:
            return "font_b";
        case Command::Jump:
            return "goto";
        case Command::Flag:
            return "flag";
        case Command::Place:
            return "placeno";
        case Command::Move:
            return "move";
        case Command::ShowPlace:
            return "showplace";
        case Command::ClearPlace:
            return "clearplace";
        case Command::Background:
            return "bg";
        case Command::Portrait:
            return "ch";
        case Command::Demo:
            return "demo";
        case Command::EndClear:
            return "endcl";
        case Command::End:
            return "end";
        case Command::Chapter:
            return "story=";
        case Command::GameOver:
            return "gameover";
    }
    return "";
}

const std::vector<Command>& dottedCommands() {
    static const std::vector<Command> dotted = {Command::Jump, Command::Flag, Command::Place,
                                                Command::Move, Command::Demo, Command::Chapter};
    return dotted;
}

bool LinePlan::makesPage() const {
    if (steps.empty()) return true;
    const Command last = steps.back().command;
    return !fails() && last != Command::Comment && last != Command::StoryTest &&
           last != Command::FlagTest;
}

const Step* LinePlan::find(Command c) const {
    for (const Step& s : steps)
        if (s.command == c) return &s;
    return nullptr;
}

LinePlan planLine(std::string line) { return Planner(std::move(line)).run(); }

}  // namespace script
