// SPDX-License-Identifier: MIT
// The flags the scripts test.
#include "tools/check/tested_flags.h"

#include <exception>

#include "game/Unit1.h"
#include "game/strutil.h"
#include "script/line_plan.h"
#include "script/page_select.h"
#include "tools/story/game_host.h"

namespace check {

std::set<int> flagsTestedByScripts(story::GameHost& host, const ScriptSet& set) {
    std::set<int> flags;
    TForm1& f = host.form();
    for (const ScriptSource& s : set.scripts) {
        f.Memo1->setText(s.bytes);
        for (const std::string& line : f.Memo1->lines()) {
            try {
                if (auto h = script::parsePageHeader(line);
                    h && h->kind == script::PageHeader::Kind::Flag)
                    flags.insert(h->flag);
            } catch (const std::exception&) {
                // A header the game cannot read selects nothing; the lint reports it.
            }
            const script::LinePlan plan = script::planLine(line);
            if (const script::Step* t = plan.find(script::Command::FlagTest)) {
                try {
                    flags.insert(game::StrToInt(t->number));
                } catch (const std::exception&) {
                    // The same: a test that cannot be read.
                }
            }
        }
    }
    f.Memo1->setText("");
    return flags;
}

}  // namespace check
