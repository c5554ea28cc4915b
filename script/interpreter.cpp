// The script interpreter: one line of the loaded script becomes one page. The commands in the
// line run in a fixed order of tests, whatever order they stand in, and are cut out of it;
// what remains is typed into the message window, or rises as a narration caption.
#include <cstdint>

#include "game/Unit1.h"
#include "game/strutil.h"
#include "platform/app.h"
#include "platform/error.h"
#include "script/display_lines.h"
#include "script/page_select.h"
#include "script/script_text.h"

using game::Copy;
using game::Delete;
using game::Pos;
using game::StrToInt;

namespace {

// Lines one page may read without showing anything (comments and if_ jumps); a script whose
// jumps go round in a circle would otherwise never give the page back.
constexpr int kMaxLinesPerPage = 10000;

// Pause per typing step: the pace the game was made for (a 1 ms pause on a 16 ms clock).
constexpr std::uint32_t kTypingPauseMs = 16;

// A script whose pages loop without end: reported like any script error, and the
// conversation is given up, since the next click would loop again.
class EndlessPage : public plat::Error {
  public:
    using plat::Error::Error;
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Flags are 32-bit and wrap on overflow, as the scripts' arithmetic always has.
std::int32_t wrapped(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The position of the first "." of the line, which ends the dotted command at `p`.
int dotAfter(const std::string& line, int p, const char* command) {
    int d = Pos(".", line);
    if (d < p)
        throw plat::ConvertError(std::string("'") + command + "' has no '.' after its number");
    return d;
}

// The first of the signs, looked for in the order given; 0 when none is there.
char firstSign(const std::string& s, const char* signs, int& at) {
    for (const char* c = signs; *c; ++c) {
        at = Pos(std::string_view(c, 1), s);
        if (at) return *c;
    }
    at = 0;
    return 0;
}

// The two looks of the message window: white speech on the black panel, or black narration
// written into the picture.
void whiteLook(TForm1& f) {
    f.Meswin->setColour(plat::rgb(255, 255, 255));
    f.Meswin->setTop(282);
    f.meswin_f->setVisible(true);
    f.Pagecursor->setTop(328);
    f.Pagecursor->setColour(plat::rgb(255, 255, 255));
}

void blackLook(TForm1& f) {
    f.Meswin->setColour(plat::rgb(0, 0, 0));
    f.Meswin->setTop(40);
    f.meswin_f->setVisible(false);
    f.Pagecursor->setTop(80);
    f.Pagecursor->setColour(plat::rgb(0, 0, 0));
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

        for (;;) {
            // 1. Comment.
            if (startsWith(line, "//")) {
                readNext();
                continue;
            }
            // 2. Chapter test: if_story, sign at byte 9, N "/" L.
            if (startsWith(line, "if_story")) {
                char sign = line.size() >= 9 ? line[8] : 0;
                if (sign == '=' || sign == '<' || sign == '>') {
                    int slash = Pos("/", line);
                    std::int32_t n = StrToInt(Copy(line, 10, slash - 10));
                    std::int32_t target =
                        StrToInt(Copy(line, slash + 1, static_cast<int>(line.size())));
                    if (script::compareBySign(storyno, sign, n)) mesline = target - 1;
                }
                readNext();
                continue;
            }
            // 3. Flag test: if_flag F sign V "/" L.
            if (startsWith(line, "if_flag")) {
                int p = 0;
                if (char sign = firstSign(line, "=<>", p)) {
                    std::int32_t f = StrToInt(Copy(line, 8, p - 8));
                    script::checkFlagNumber(f);
                    std::string rest = line;
                    Delete(rest, 1, p);
                    int slash = Pos("/", rest);
                    std::int32_t v = StrToInt(Copy(rest, 1, slash - 1));
                    std::int32_t target =
                        StrToInt(Copy(rest, slash + 1, static_cast<int>(rest.size())));
                    if (script::compareBySign(flags[static_cast<std::size_t>(f)], sign, v))
                        mesline = target - 1;
                }
                readNext();
                continue;
            }
            // 4., 5. The message window's look.
            if (int p = Pos("font_w", line)) {
                whiteLook(*this);
                Delete(line, p, 6);
                continue;
            }
            if (int p = Pos("font_b", line)) {
                blackLook(*this);
                Delete(line, p, 6);
                continue;
            }
            // 6. Jump: the page after this one is line N.
            if (int p = Pos("goto", line)) {
                int d = dotAfter(line, p, "goto");
                mesline = StrToInt(Copy(line, p + 4, d - p - 4)) - 1;
                Delete(line, p, d - p + 1);
            }
            // 7. Flag: flag F sign V ".".
            if (int p = Pos("flag", line)) {
                int d = dotAfter(line, p, "flag");
                std::string cmd = Copy(line, p, d - p + 1);
                Delete(line, p, d - p + 1);
                int q = 0;
                // A flag command without a sign changes nothing.
                if (char sign = firstSign(cmd, "=+-", q)) {
                    std::int32_t f = StrToInt(Copy(cmd, 5, q - 5));
                    script::checkFlagNumber(f);
                    Delete(cmd, 1, q);
                    std::int32_t v = StrToInt(Copy(cmd, 1, Pos(".", cmd) - 1));
                    std::int32_t& flag = flags[static_cast<std::size_t>(f)];
                    flag = sign == '='   ? v
                           : sign == '+' ? wrapped(std::int64_t{flag} + v)
                                         : wrapped(std::int64_t{flag} - v);
                }
                continue;
            }
            // 8. Place: placeno N ".", the place's own background.
            if (int p = Pos("placeno", line)) {
                int d = dotAfter(line, p, "placeno");
                placeno = StrToInt(Copy(line, p + 7, d - p - 7));
                bgname.clear();
                showplace();
                Delete(line, p, d - p + 1);
                continue;
            }
            // 9. Move: to place N, keeping bgname, and the conversation ends.
            if (int p = Pos("move", line)) {
                int d = dotAfter(line, p, "move");
                placeno = StrToInt(Copy(line, p + 4, d - p - 4));
                showplace();
                Delete(line, p, d - p + 1);
                pageend = true;
                mesmodeoff();
            }
            // 10., 11.
            if (int p = Pos("showplace", line)) {
                showplace();
                Delete(line, p, 9);
                continue;
            }
            if (int p = Pos("clearplace", line)) {
                clearplace();
                Delete(line, p, 10);
                continue;
            }
            // 12. Pictures: backgrounds and portraits, until none is left.
            for (;;) {
                if (int p = Pos("bg", line)) {
                    std::string name = Copy(line, p, 5);
                    ImagefromRS("Bg", name, "jpg");
                    bgname = name;
                    Delete(line, p, 5);
                } else if (int c = Pos("ch", line)) {
                    std::string name = Copy(line, c, 5);
                    if (Copy(line, c + 2, 3) == "000") {
                        Chara->setVisible(false);
                    } else {
                        Chara->setVisible(true);
                        ImagefromRS("Chara", name, "jpg");
                    }
                    Delete(line, c, 5);
                } else {
                    break;
                }
            }
            // 13. Demo: on to the transition script "demo" N, from its start page.
            if (int p = Pos("demo", line)) {
                int d = dotAfter(line, p, "demo");
                std::int32_t n = StrToInt(Copy(line, p + 4, d - p - 4));
                Delete(line, p, d - p + 1);
                Meswin->setCaption("");
                // A transition script that cannot be loaded leaves the conversation where it was.
                const std::string previousName = mesname;
                const std::int32_t previousLine = mesline;
                mesline = 0;
                mesname = "demo" + game::IntToStr(n);
                try {
                    script::loadScript(*this);
                } catch (...) {
                    mesname = previousName;
                    mesline = previousLine;
                    throw;
                }
            }
            // 14. End and clear.
            if (startsWith(line, "endcl")) {
                pageend = true;
                Meswin->setCaption("");
                line.clear();
                mesmodeoff();
            }
            // 15. End: the last three bytes, wherever "end" stands.
            if (Pos("end", line)) {
                pageend = true;
                Delete(line, static_cast<int>(line.size()) - 2, 3);
                mesmodeoff();
            }
            // 16. Chapter: story= N ".".
            if (int p = Pos("story=", line)) {
                pageend = true;
                int d = dotAfter(line, p, "story=");
                storyno = StrToInt(Copy(line, p + 6, d - p - 6));
                Delete(line, p, d - p + 1);
                mesmodeoff();
                storymodeon();
            }
            // 17. Game over: the keyword stays in the line.
            if (Pos("gameover", line)) gameclose();
            break;
        }

        script::DisplayLines display = script::splitDisplayLines(std::move(line));
        if (!pageend && storymode) {
            if (scrollcaption->visible()) fadeout_scrollcaption();
            create_scrollcaption(script::joinDisplayLines(display));
            clearcommand();
            mesbusy = false;
            return;
        }

        // Typing, two bytes a step, letting the window repaint and take input in between.
        script::DisplayLines typed;
        plat::Application& a = plat::app();
        for (std::size_t i = 0; i < display.size() && !a.terminated(); ++i) {
            while (!display[i].empty() && !a.terminated()) {
                typed[i] += display[i].substr(0, 2);
                display[i].erase(0, 2);
                Meswin->setCaption(script::joinDisplayLines(typed));
                a.processMessages();
                a.sleep(kTypingPauseMs);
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
