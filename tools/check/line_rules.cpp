// SPDX-License-Identifier: MIT
// The rules of the command order, in the script author's terms. The interpreter's plan of the
// line says which commands work in which order and where end and endcl cut the line; these
// rules say where the line as written breaks them.
#include "tools/check/line_rules.h"

#include <algorithm>

#include "cli/i18n.h"
#include "game/strutil.h"
#include "platform/text.h"

using game::Pos;
using script::Command;
using script::commandWord;

namespace check {

namespace {

std::string quoted(Command c) { return std::string("'") + commandWord(c) + "'"; }

// "goto, flag, placeno, move, demo, story="
std::string dottedOrder() {
    std::string s;
    for (Command c : script::dottedCommands())
        s += (s.empty() ? "" : ", ") + std::string(commandWord(c));
    return s;
}

}  // namespace

std::vector<std::string> lineOrderProblems(const std::string& line, const script::LinePlan& plan) {
    std::vector<std::string> out;
    // Dotted commands: written in the order they work, with no other "." before them.
    struct Found {
        int pos;
        int rank;
    };
    const std::vector<Command>& dotted = script::dottedCommands();
    std::vector<Found> found;
    for (int r = 0; r < static_cast<int>(dotted.size()); ++r)
        if (int p = Pos(commandWord(dotted[static_cast<std::size_t>(r)]), line))
            found.push_back({p, r});
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.pos < b.pos; });
    auto name = [&](const Found& f) { return quoted(dotted[static_cast<std::size_t>(f.rank)]); };
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].rank < found[i - 1].rank) {
            out.push_back(name(found[i - 1]) + " stands before " + name(found[i]) +
                          ": dotted commands work only in the order " + dottedOrder());
            break;
        }
    }
    if (!found.empty()) {
        int dot = Pos(".", line);
        if (dot && dot < found.front().pos)
            out.push_back(cli::fmt(_("a '.' stands before %s: a dotted command ends at the first "
                                     "'.' of the line"),
                                   name(found.front()).c_str()));
    }

    // end and endcl, as the line stands when the interpreter comes to them.
    const script::Step* end = plan.find(Command::End);
    if (!end) return out;
    const std::string cut = plat::sjisToUtf8(end->taken);
    if (Pos(commandWord(Command::EndClear), end->line) > 1)
        out.push_back(cli::fmt(_("'endcl' is not the first thing left in the line once the "
                                 "commands before it are taken out; the game takes it for 'end' "
                                 "and cuts the last three bytes \"%s\""),
                               cut.c_str()));
    else if (end->taken != commandWord(Command::End))
        out.push_back(cli::fmt(
            _("'end' is not the last three bytes of the line; the game cuts \"%s\" instead"),
            cut.c_str()));
    return out;
}

}  // namespace check
