// SPDX-License-Identifier: MIT
// Saves whose every line is well formed but whose values the game can never reach: each is
// refused naming the file, the line and the field, and the game goes on untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "game/Unit1.h"
#include "saves_fixture.h"

using plat::Key;
using testsupport::GameWithSaves;
namespace fs = std::filesystem;

namespace {

using testsupport::readAll;

// Splits at each newline, and a newline at the very end gives no extra empty line: "a\nb\n"
// becomes {"a", "b"}. Together with joined() it gives a text that ends in a newline back byte for
// byte, so a change made between the two touches nothing but its own line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Puts a newline after the last line too. A text that came without one would gain it, which would
// be a second change to the save beside the intended one.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The blank added to `start` makes the match end at a whole word: "int exit_u" does not find a
// line that begins "int exit_up". The first match counts.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start + " ", 0) == 0) return i;
    ADD_FAILURE() << "no line " << start;
    return 0;
}

// The save with the line that starts with `start` written anew.
std::function<std::string(const std::string&)> line(std::string start, std::string now) {
    // The names are captured by copy because the function is kept in the table of cases and runs
    // long after line() has returned.
    return [=](const std::string& s) {
        std::vector<std::string> l = linesOf(s);
        l[indexOf(l, start)] = now;
        return joined(l);
    };
}

// The control's line with its words from the third on (visible, enabled, left, top, width,
// height) replaced by `words`.
std::function<std::string(const std::string&)> control(std::string name, std::string words) {
    return [=](const std::string& s) {
        std::vector<std::string> l = linesOf(s);
        std::string& c = l[indexOf(l, "control " + name)];
        std::size_t at = 0;
        // Each turn steps past one word and its blank: "control", the name, then the six words to
        // be replaced. After eight turns `at` is the start of the ninth word, from where the line
        // is kept. The line needs at least eight blanks, since a failed find plus one is 0 again.
        for (int w = 0; w < 8; ++w) at = c.find(' ', at) + 1;
        c = "control " + name + " " + words + " " + c.substr(at);
        return joined(l);
    };
}

// The control's line moved to the bottom (first) or the top (last) of the stacking order.
std::function<std::string(const std::string&)> stacked(std::string name, bool onTop) {
    return [=](const std::string& s) {
        std::vector<std::string> l = linesOf(s);
        const std::size_t from = indexOf(l, "control " + name);
        // A copy, since the erase below destroys the line in the vector.
        const std::string moved = l[from];
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(from));
        // Looked up after the erase, because the indices behind the taken line have moved down by
        // one. With the control at 10 and "music" at 40, "music" is now at 39; inserting there
        // makes the control the last line before it.
        const std::size_t to = onTop ? indexOf(l, "music") : indexOf(l, "control Chara");
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(to), moved);
        return joined(l);
    };
}

// Where the game stands when the good save is made. A value can be wrong at one moment only, such
// as mode "title" while a conversation is on.
enum class Moment { Action, Conversation };

// A failed ASSERT here leaves only this function, not the test that called it. The click goes to
// the middle of the person's picture, wherever the place has put it.
void reach(GameWithSaves& g, Moment m) {
    testsupport::toActionMode(g);
    if (m == Moment::Conversation) {
        plat::Image* person = g.game->ppl[1];
        g.click(person->left() + person->width() / 2, person->top() + person->height() / 2);
        g.game.wait(20);
        ASSERT_EQ(g.game->mode, "mes");
    }
}

}  // namespace

// Each case makes a good save, spoils one thing in it and loads it again, so the refusal can come
// only from that change.
TEST(SaveReach, ValuesTheGameCannotReachAreRefusedNamingTheLineAndTheField) {
    struct Case {
        const char* what;
        Moment moment;
        std::function<std::string(const std::string&)> change;
        const char* field;  // the line's key it must name; empty: the line changed by `change`
    };
    // 2147483647 is the largest 32-bit int, so adding one to it would overflow. 2147483600 is 47
    // below that: a counter that still grows would get there soon, so being in range now is not
    // enough.
    const Case cases[] = {
        {"mesline at the largest number", Moment::Conversation,
         line("int mesline", "int mesline 2147483647"), "mesline"},
        {"mesline past the script's end", Moment::Conversation,
         line("int mesline", "int mesline 5000"), "mesline"},
        {"storystep at the largest number", Moment::Action,
         line("int storystep", "int storystep 2147483647"), "storystep"},
        {"storystep past the chapter", Moment::Action, line("int storystep", "int storystep 99999"),
         "storystep"},
        {"comcount at the smallest number", Moment::Action,
         line("comcount", "comcount -2147483648 0 0 0"), "comcount"},
        {"titletick near the limit", Moment::Action,
         line("int titletick", "int titletick 2147483600"), "titletick"},
        {"titlescroll near the limit", Moment::Action,
         line("int titlescroll", "int titlescroll -2147483600"), "titlescroll"},
        {"placeno 99999", Moment::Action, line("int placeno", "int placeno 99999"), "placeno"},
        {"placeno -1", Moment::Action, line("int placeno", "int placeno -1"), "placeno"},
        {"placeno 15", Moment::Action, line("int placeno", "int placeno 15"), "placeno"},
        {"a place other than the one shown", Moment::Action, line("int placeno", "int placeno 3"),
         "exit_l"},
        {"exit_u 15", Moment::Action, line("int exit_u", "int exit_u 15"), "exit_u"},
        {"exit_u -5", Moment::Action, line("int exit_u", "int exit_u -5"), "exit_u"},
        {"exit_u 99999", Moment::Action, line("int exit_u", "int exit_u 99999"), "exit_u"},
        {"exit_u to a place the table does not give", Moment::Action,
         line("int exit_u", "int exit_u 2"), "exit_u"},
        {"storyno 0", Moment::Action, line("int storyno", "int storyno 0"), "storyno"},
        {"storyno 1", Moment::Action, line("int storyno", "int storyno 1"), "storyno"},
        {"storyno 9", Moment::Action, line("int storyno", "int storyno 9"), "storyno"},
        {"mode title over a conversation", Moment::Conversation,
         line("text mode", "text mode \"title\""), "mode"},
        {"mode story over a conversation", Moment::Conversation,
         line("text mode", "text mode \"story\""), "mode"},
        {"every timer running", Moment::Action, line("timers", "timers 1 1 1 1"), "timers"},
        {"the click area hidden", Moment::Conversation, control("Clicklabel", "0 1 0 0 600 360"),
         "control Clicklabel"},
        {"the click area without a size", Moment::Conversation,
         control("Clicklabel", "1 1 0 0 0 0"), "control Clicklabel"},
        {"the click area off the window", Moment::Conversation,
         control("Clicklabel", "1 1 5000 5000 600 360"), "control Clicklabel"},
        {"the click area at the bottom", Moment::Conversation, stacked("Clicklabel", false),
         "control Clicklabel"},
        {"the background over everything", Moment::Action, stacked("Bg", true), "control Bg"},
        {"a background that names no picture", Moment::Action,
         line("text bgname", "text bgname \"nosuchpicture\""), "bgname"},
        {"an icon the place does not have", Moment::Action, control("ppl6", "1 1 290 155 21 19"),
         "control ppl6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that no case starts from what the one before left behind.
        GameWithSaves g;
        reach(g, c.moment);
        g.saves().requestSave(1);
        const std::string good = readAll(g.savePath(1));
        ASSERT_FALSE(good.empty());
        const std::string bad = c.change(good);
        // A replacement equal to what the save already held would leave it good, and the case
        // would prove nothing.
        ASSERT_NE(bad, good);
        g.dir.write(fs::relative(g.savePath(1), g.dir.path()).string(), bad);
        const std::vector<std::string> l = linesOf(bad);
        // The field blamed need not be the one changed: with placeno set to 3, the first line that
        // no longer fits is exit_l.
        std::string key = c.field;
        // Most lines begin with the kind of their value, which the table leaves out, so "mesline"
        // has to become "int mesline" before it can be looked up. Once a kind is added, the later
        // searches look for such things as "text int mesline " and find nothing.
        if (key.rfind("control ", 0) != 0 && key != "timers" && key != "comcount" &&
            key != "music") {
            for (const char* kind : {"int ", "text ", "bool "})
                for (std::size_t i = 0; i < l.size(); ++i)
                    if (l[i].rfind(kind + key + " ", 0) == 0) key = kind + key;
        }
        const std::string where = g.savePath(1) + ": line " +
                                  std::to_string(indexOf(l, key) + 1) + ": " + c.field + ": ";

        const std::string before = g.state();
        g.saves().requestLoad(1);
        // Kept in a variable because the check at the end expects errors() to be empty, and so
        // relies on this call having taken the error away.
        const std::vector<std::string> errors = g.game.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(where), std::string::npos) << errors[0] << "\nwanted " << where;
        EXPECT_EQ(g.state(), before) << "the game is untouched";
        // The game goes on.
        g.click(300, 200);
        // A half-applied load might show only once the game moves, so a click and a key follow
        // before the errors are asked for again.
        g.key(Key::Enter);
        EXPECT_TRUE(g.game.errors().empty());
    }
}

TEST(SaveReach, AHistorySpeakerThatIsNotUtf8IsRefused) {
    GameWithSaves g;
    reach(g, Moment::Conversation);
    g.saves().requestSave(1);
    std::string save = readAll(g.savePath(1));
    // Without this line the find below would give npos, and npos + 1 is 0: the page would land
    // before the first line of the save.
    ASSERT_NE(save.find("\nend\n"), std::string::npos);
    // The + 1 steps over the newline before "end", so the page gets a line of its own and "end"
    // stays last. The bytes ff and fe occur nowhere in UTF-8.
    save.insert(save.find("\nend\n") + 1, "page \"ppl11\" 3 \"\xff\xfe\" \"x\"\n");
    g.dir.write(fs::relative(g.savePath(1), g.dir.path()).string(), save);
    g.saves().requestLoad(1);
    const std::vector<std::string> errors = g.game.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("who spoke is not Japanese text in UTF-8"), std::string::npos)
        << errors[0];
}
