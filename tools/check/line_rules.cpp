// The rules of the command order. The interpreter tests its commands in a fixed order and a
// dotted command ends at the first "." of the line; these rules say, in the script author's
// terms, where a line breaks them.
#include "tools/check/line_rules.h"

#include <algorithm>

#include "game/strutil.h"
#include "platform/text.h"

using game::Copy;
using game::Delete;
using game::Pos;

namespace check {

namespace {

// The dotted commands in the order the interpreter tests them.
constexpr const char* kDotted[] = {"goto", "flag", "placeno", "move", "demo", "story="};

}  // namespace

std::string lineBeforeEnd(const std::string& original, bool& stopped) {
    std::string line = original;
    stopped = false;
    // Cuts the dotted command at p through the first "." of the line.
    auto cutDotted = [&](int p) {
        int d = Pos(".", line);
        if (d < p) {
            stopped = true;
            return false;
        }
        Delete(line, p, d - p + 1);
        return true;
    };
    for (;;) {
        if (int p = Pos("font_w", line)) {
            Delete(line, p, 6);
            continue;
        }
        if (int p = Pos("font_b", line)) {
            Delete(line, p, 6);
            continue;
        }
        if (int p = Pos("goto", line))
            if (!cutDotted(p)) return "";
        if (int p = Pos("flag", line)) {
            if (!cutDotted(p)) return "";
            continue;
        }
        if (int p = Pos("placeno", line)) {
            if (!cutDotted(p)) return "";
            continue;
        }
        if (int p = Pos("move", line))
            if (!cutDotted(p)) return "";
        if (int p = Pos("showplace", line)) {
            Delete(line, p, 9);
            continue;
        }
        if (int p = Pos("clearplace", line)) {
            Delete(line, p, 10);
            continue;
        }
        for (;;) {
            if (int p = Pos("bg", line))
                Delete(line, p, 5);
            else if (int c = Pos("ch", line))
                Delete(line, c, 5);
            else
                break;
        }
        if (int p = Pos("demo", line))
            if (!cutDotted(p)) return "";
        return line;
    }
}

std::vector<std::string> lineOrderProblems(const std::string& line) {
    std::vector<std::string> out;
    // Dotted commands: written in test order, with no other "." before them.
    struct Found {
        int pos;
        int rank;
    };
    std::vector<Found> found;
    for (int r = 0; r < static_cast<int>(std::size(kDotted)); ++r)
        if (int p = Pos(kDotted[r], line)) found.push_back({p, r});
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.pos < b.pos; });
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].rank < found[i - 1].rank) {
            out.push_back(std::string("'") + kDotted[found[i - 1].rank] + "' stands before '" +
                          kDotted[found[i].rank] +
                          "': dotted commands work only in the order goto, flag, placeno, move, "
                          "demo, story=");
            break;
        }
    }
    if (!found.empty()) {
        int dot = Pos(".", line);
        if (dot && dot < found.front().pos)
            out.push_back(std::string("a '.' stands before '") + kDotted[found.front().rank] +
                          "': a dotted command ends at the first '.' of the line");
    }

    // endcl and end, once the commands tested before them are gone.
    bool stopped = false;
    std::string rest = lineBeforeEnd(line, stopped);
    if (stopped) return out;
    if (int p = Pos("endcl", rest); p > 1) {
        out.push_back(
            "'endcl' is not the first thing left in the line once the commands before it are taken "
            "out; "
            "the game takes it for 'end' and cuts the last three bytes \"" +
            plat::sjisToUtf8(Copy(rest, static_cast<int>(rest.size()) - 2, 3)) + "\"");
        return out;
    }
    if (rest.rfind("endcl", 0) == 0) return out;
    if (Pos("end", rest) && (rest.size() < 3 || rest.compare(rest.size() - 3, 3, "end") != 0))
        out.push_back("'end' is not the last three bytes of the line; the game cuts \"" +
                      plat::sjisToUtf8(Copy(rest, static_cast<int>(rest.size()) - 2, 3)) +
                      "\" instead");
    return out;
}

}  // namespace check
