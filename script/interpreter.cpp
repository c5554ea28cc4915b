// SPDX-License-Identifier: MIT
// The script interpreter: one line of the loaded script becomes one page. The commands in the
// line run in a fixed order of tests, whatever order they stand in, and are cut out of it;
// what remains is typed into the message window, or rises as a narration caption.
#include <cstdint>

#include "game/Unit1.h"
#include "game/strutil.h"
#include "platform/app.h"
#include "platform/error.h"
#include "script/display_lines.h"
#include "script/line_plan.h"
#include "script/page_select.h"
#include "script/script_text.h"

using game::StrToInt;
using script::Command;

namespace {

// Lines one page may read without showing anything (comments and if_ jumps); a script whose
// jumps go round in a circle would otherwise never give the page back.
constexpr int kMaxLinesPerPage = 10000;

// A script whose pages loop without end: reported like any script error, and the
// conversation is given up, since the next click would loop again.
class EndlessPage : public plat::Error {
  public:
    using plat::Error::Error;
};

// The page about to be shown, for OnPage: its display lines without the blank ones at the end
// (those after a speech's opening bracket hold its indent).
TForm1::Page pageShown(const std::string& script, int line, const script::DisplayLines& display,
                       bool caption, bool ends) {
    TForm1::Page p{script, line, "", caption, ends};
    std::size_t used = display.size();
    while (used > 0 && display[used - 1].find_first_not_of(' ') == std::string::npos) --used;
    for (std::size_t i = 0; i < used; ++i) p.text += (i ? "\n" : "") + display[i];
    return p;
}

// Flags are 32-bit and wrap on overflow, as the scripts' arithmetic always has.
std::int32_t wrapped(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The two looks of the message window: white speech on the black panel, or black narration
// written into the picture.
struct Look {
    plat::Pixel colour;
    int textTop;
    bool panel;
    int cursorTop;
};
constexpr Look kWhiteLook{plat::rgb(255, 255, 255), 282, true, 328};
constexpr Look kBlackLook{plat::rgb(0, 0, 0), 40, false, 80};

void setLook(TForm1& f, const Look& look) {
    f.Meswin->setColour(look.colour);
    f.Meswin->setTop(look.textTop);
    f.meswin_f->setVisible(look.panel);
    f.Pagecursor->setTop(look.cursorTop);
    f.Pagecursor->setColour(look.colour);
}

// The flag a command or a test names, once its number is known to be one.
std::int32_t& namedFlag(TForm1& f, const script::Step& s) {
    const std::int32_t n = StrToInt(s.number);
    script::checkFlagNumber(n);
    return f.flags[static_cast<std::size_t>(n)];
}

// One step of a line's plan, with its effect on the game. A number that does not convert
// fails here, after the steps before it have worked.
void runStep(TForm1& f, const script::Step& s, bool& pageend) {
    if (!s.error.empty()) throw plat::ConvertError(s.error);
    switch (s.command) {
        case Command::Comment:
            break;
        case Command::StoryTest:
            if (s.sign) {
                const std::int32_t n = StrToInt(s.number);
                const std::int32_t target = StrToInt(s.target);
                if (script::compareBySign(f.storyno, s.sign, n)) f.mesline = target - 1;
            }
            break;
        case Command::FlagTest:
            if (s.sign) {
                const std::int32_t flag = namedFlag(f, s);
                const std::int32_t v = StrToInt(s.value);
                const std::int32_t target = StrToInt(s.target);
                if (script::compareBySign(flag, s.sign, v)) f.mesline = target - 1;
            }
            break;
        case Command::WhiteLook:
            setLook(f, kWhiteLook);
            break;
        case Command::BlackLook:
            setLook(f, kBlackLook);
            break;
        case Command::Jump:
            f.mesline = StrToInt(s.number) - 1;
            break;
        case Command::Flag:
            // A flag command without a sign changes nothing.
            if (s.sign) {
                std::int32_t& flag = namedFlag(f, s);
                const std::int32_t v = StrToInt(s.value);
                flag = s.sign == '='   ? v
                       : s.sign == '+' ? wrapped(std::int64_t{flag} + v)
                                       : wrapped(std::int64_t{flag} - v);
            }
            break;
        case Command::Place:
            // The place's own background.
            f.placeno = StrToInt(s.number);
            f.bgname.clear();
            f.showplace();
            break;
        case Command::Move:
            // Keeps bgname; the conversation ends.
            f.placeno = StrToInt(s.number);
            f.showplace();
            pageend = true;
            f.mesmodeoff();
            break;
        case Command::ShowPlace:
            f.showplace();
            break;
        case Command::ClearPlace:
            f.clearplace();
            break;
        case Command::Background:
            f.ImagefromRS("Bg", s.taken, "jpg");
            f.bgname = s.taken;
            break;
        case Command::Portrait:
            if (s.taken.compare(2, std::string::npos, "000") == 0) {
                f.Chara->setVisible(false);
            } else {
                f.Chara->setVisible(true);
                f.ImagefromRS("Chara", s.taken, "jpg");
            }
            break;
        case Command::Demo: {
            // On to the transition script "demo" N, from its start page.
            const std::int32_t n = StrToInt(s.number);
            f.Meswin->setCaption("");
            // A transition script that cannot be loaded leaves the conversation where it was.
            const std::string previousName = f.mesname;
            const std::int32_t previousLine = f.mesline;
            f.mesline = 0;
            f.mesname = "demo" + game::IntToStr(n);
            try {
                script::loadScript(f);
            } catch (...) {
                f.mesname = previousName;
                f.mesline = previousLine;
                throw;
            }
            break;
        }
        case Command::EndClear:
            pageend = true;
            f.Meswin->setCaption("");
            f.mesmodeoff();
            break;
        case Command::End:
            pageend = true;
            f.mesmodeoff();
            break;
        case Command::Chapter:
            pageend = true;
            f.storyno = StrToInt(s.number);
            f.mesmodeoff();
            f.storymodeon();
            break;
        case Command::GameOver:
            f.gameclose();
            break;
    }
}

}  // namespace

void TForm1::clickmes() {
    if (!((mode == "mes" && !mesbusy) || mode == "story" || mode == "title")) return;
    bool pageend = false;
    mesbusy = true;
    Pagecursor->setVisible(false);

    // Where we are, for the error box.
    std::string scriptName = mesname;
    int lineNo = 0;
    std::string original;
    try {
        std::string line;
        int read = 0;
        auto readNext = [&] {
            if (++read > kMaxLinesPerPage)
                throw EndlessPage(
                    "more than " + std::to_string(kMaxLinesPerPage) +
                    " lines read without a page: the script's jumps go round in a circle");
            ++mesline;
            readstory(line);
            scriptName = mesname;
            lineNo = mesline;
            original = line;
        };
        readNext();

        // The commands of the line work in the plan's order; a comment or a test makes no
        // page, and the next line is read.
        for (;;) {
            script::LinePlan plan = script::planLine(line);
            for (const script::Step& step : plan.steps) runStep(*this, step, pageend);
            if (plan.makesPage()) {
                line = std::move(plan.text);
                break;
            }
            readNext();
        }

        script::DisplayLines display = script::splitDisplayLines(std::move(line));
        hurrypage = false;
        if (OnPage) OnPage(pageShown(scriptName, lineNo, display, !pageend && storymode, pageend));
        if (!pageend && storymode) {
            if (scrollcaption->visible()) fadeout_scrollcaption();
            create_scrollcaption(script::joinDisplayLines(display));
            if (hurrypage) settle_scrollcaption();
            clearcommand();
            mesbusy = false;
            return;
        }

        // Typing, two bytes a step, letting the window repaint and take input in between.
        script::DisplayLines typed;
        plat::Application& a = plat::app();
        for (std::size_t i = 0; i < display.size() && !a.terminated(); ++i) {
            while (!display[i].empty() && !a.terminated()) {
                if (hurrypage) {
                    // The rest of the page at once.
                    for (std::size_t k = i; k < display.size(); ++k) {
                        typed[k] += display[k];
                        display[k].clear();
                    }
                    Meswin->setCaption(script::joinDisplayLines(typed));
                    break;
                }
                typed[i] += display[i].substr(0, 2);
                display[i].erase(0, 2);
                Meswin->setCaption(script::joinDisplayLines(typed));
                a.processMessages();
                a.sleep(typingpause);
            }
        }
        mesbusy = false;
        // The window was closed while typing: nothing more to show.
        if (a.terminated()) return;
        if (!pageend) {
            Pagecursor->setVisible(true);
        } else {
            Chara->clearPicture();
            mesline = 0;
        }
    } catch (const std::exception& e) {
        mesbusy = false;
        plat::app().reportError(script::scriptError(scriptName, lineNo, original, e.what()));
        if (dynamic_cast<const EndlessPage*>(&e) && mode == "mes") {
            plat::app().guarded([this] { mesmodeoff(); });
            return;
        }
        // The next click goes on with the next line.
        if (mode == "mes") Pagecursor->setVisible(true);
    }
}
