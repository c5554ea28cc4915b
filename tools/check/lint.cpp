// SPDX-License-Identifier: MIT
// Line by line through a script: each page is run by the game's interpreter in a sandbox, the
// headers are read by the game's page selection, and the order rules and the fit are applied
// to what the game did.
#include "tools/check/lint.h"

#include <map>
#include <optional>
#include <set>

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "game/strutil.h"
#include "platform/text.h"
#include "script/line_plan.h"
#include "script/page_select.h"
#include "tools/check/contrast.h"
#include "tools/check/fit.h"
#include "tools/check/line_probe.h"
#include "tools/check/line_rules.h"
#include "tools/story/game_host.h"

namespace check {

using script::Command;

namespace {

// rfind with a start position of 0 can match only at the front, so a long line is not searched
// through.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// Goes by the opening word alone, so a header whose condition cannot be read still counts as one:
// lintHeader says what is wrong with it, and walk still ends a section there.
bool isHeader(const std::string& l) {
    return startsWith(l, "page_story") || startsWith(l, "page_flag");
}
// An empty line counts too, since there is then nothing for find_first_not_of to find.
bool isBlank(const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; }

// How the interpreter takes the line as a whole before it cuts any command out of it: as a
// comment or a test, which make no page, or as neither.
std::optional<Command> wholeLine(const script::LinePlan& plan) {
    if (plan.steps.empty()) return std::nullopt;
    const Command c = plan.steps.front().command;
    if (c == Command::Comment || c == Command::StoryTest || c == Command::FlagTest) return c;
    return std::nullopt;
}

// The line a test jumps to, or nothing when it cannot be read (the interpreter reports that).
std::optional<int> testTarget(const script::LinePlan& plan) {
    try {
        // StrToInt throws on text it cannot read, and the catch turns that into an empty result.
        // Callers pass only plans in which wholeLine found a test, so front() exists.
        return game::StrToInt(plan.steps.front().target);
    } catch (...) {
        return std::nullopt;
    }
}

class ScriptLinter {
  public:
    ScriptLinter(story::GameHost& host, const ScriptSource& s)
        : host_(host), s_(s), narration_(isNarration(s.name)) {
        TForm1& f = host_.form();
        // The form's own memo splits the text, so the line numbers here agree with those the
        // interpreter works with. lines_ has to be a copy, because the probes put other text into
        // this same memo.
        f.Memo1->setText(s.bytes);
        lines_ = f.Memo1->lines();
        for (const auto& l : lines_) plans_.push_back(script::planLine(l));
        limits_ = fitLimitsOf(f);
    }

    // The sections come last because walk reads pages_ and tests_, which are complete only once
    // each line has been through lintLine. out_ is moved away, so call this once per object.
    std::vector<Finding> run() {
        for (int n = 1; n <= count(); ++n) lintLine(n);
        if (!narration_) checkSections();
        return std::move(out_);
    }

  private:
    int count() const { return static_cast<int>(lines_.size()); }
    // Needs n from 1 to count(), which is why walk tests the range before it asks for a line.
    const std::string& line(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }
    const script::LinePlan& plan(int n) const { return plans_[static_cast<std::size_t>(n - 1)]; }
    std::optional<Command> whole(int n) const { return wholeLine(plan(n)); }

    void add(int n, const std::string& what) {
        out_.push_back(
            {s_.shown + ":" + std::to_string(n), what, n > 0 ? plat::sjisToUtf8(line(n)) : ""});
    }

    void lintLine(int n) {
        const std::string& l = line(n);
        // bad is an offset from 0 and the message counts from 1, so a fault at offset 0 reads as
        // byte 1. Such a line still goes through the checks below.
        std::size_t bad = 0;
        if (!plat::validSjis(l, &bad))
            add(n, cli::fmt(_("byte %zu is not valid Shift-JIS (the file must be saved as "
                              "Shift-JIS)"),
                            bad + 1));
        if (isBlank(l) || whole(n) == Command::Comment) return;
        if (isHeader(l)) return lintHeader(n);
        // Tests are taken before the split into captions and pages, so they are checked alike in
        // both kinds of script.
        if (whole(n)) return lintTest(n);
        if (narration_) return lintCaption(n);
        lintPage(n);
    }

    void lintHeader(int n) {
        const std::string& l = line(n);
        if (narration_) add(n, _("narration texts have no page headers: the line rises as a caption"));
        try {
            if (!script::parsePageHeader(l)) {
                if (startsWith(l, "page_story"))
                    add(n, _("page_story has no '=', '<' or '>' at byte 11, so this header "
                             "never selects its section"));
                else
                    add(n, _("page_flag has no '=', '<' or '>', so this header never selects "
                             "its section"));
            }
        } catch (const std::exception& e) {
            add(n, std::string(_("the game cannot read this header: ")) + e.what());
        }
    }

    void lintTest(int n) {
        const script::Step& test = plan(n).steps.front();
        // A test without a sign is not probed and gets no entry in tests_, so walk passes it as a
        // line that only leads on to the next.
        if (!test.sign) {
            add(n, test.command == Command::StoryTest
                       ? _("if_story has no '=', '<' or '>' at byte 9, so it never jumps")
                       : _("if_flag has no '=', '<' or '>', so it never jumps"));
            return;
        }
        // The buffer holds one line here, so p.nextLine says nothing about the real script. The
        // target is therefore taken from the plan and held against the full count: with 40 lines,
        // 40 passes and 41 is reported.
        PageProbe p = probePage(host_, s_.name, lines_, n, true);
        for (const auto& e : p.errors) add(n, e);
        const std::optional<int> target = testTarget(plan(n));
        if (p.errors.empty() && target && (*target < 1 || *target > count()))
            add(n, cli::fmt(_("jumps to line %d, but the script has %d lines"), *target, count()));
        // A target outside the script is kept as well: walk follows it and treats it as running
        // into the end of the script.
        if (target) tests_[n] = *target;
    }

    void lintCaption(int n) {
        CaptionProbe c = probeCaption(host_, s_.name, line(n));
        for (const auto& e : c.errors) add(n, e);
        if (c.leftStory)
            add(n, _("the line ends the narration (a narration line holds only text and kg0; "
                     "end, endcl, move, story= or gameover end a conversation)"));
        else if (c.changedState)
            add(n, _("the line runs a command; a narration line holds only text and kg0"));
        // When the game closed, the probe has no caption or width to measure, so the fit is judged
        // only while the narration goes on.
        if (!c.leftStory) {
            std::string fit = captionFitProblem(c.caption, c.captionWidth, limits_);
            if (!fit.empty()) add(n, fit);
        }
    }

    void lintPage(int n) {
        const std::string& l = line(n);
        for (const auto& m : lineOrderProblems(l, plan(n))) add(n, m);
        // Unlike a test, a page is probed with the whole script in the buffer, since walk relies
        // on p.nextLine to follow a goto to its real line.
        PageProbe p = probePage(host_, s_.name, lines_, n, false);
        for (const auto& e : p.errors) add(n, e);
        // Stored before the early return below, because walk has to know the pages that end the
        // conversation too.
        pages_[n] = p;
        if (p.ended) {
            if (!p.closed && !isBlank(plat::sjisToUtf8(p.typed)))
                add(n, _("this page ends the conversation, so its text is never seen (it is "
                         "typed into the closed message window)"));
            return;
        }
        // Asked only of a goto: a page on the last line can also lead to count() + 1, and that
        // case is left to checkSections.
        if (plan(n).find(Command::Jump) && p.errors.empty() &&
            (p.nextLine < 1 || p.nextLine > count()))
            add(n, cli::fmt(_("goto leads to line %d, but the script has %d lines"), p.nextLine,
                            count()));
        for (const auto& m : pageFitProblems(p.typed, limits_)) add(n, m);
    }

    // Every section must reach a page that ends the conversation before it runs into a blank
    // line, the next header or the end of the text.
    void checkSections() {
        std::vector<int> starts;
        // Text above the first header forms a section of its own. A header on the last line gives
        // a start of count() + 1, which walk then reports at the header.
        if (count() > 0 && !isHeader(line(1))) starts.push_back(1);
        for (int n = 1; n <= count(); ++n)
            if (isHeader(line(n))) starts.push_back(n + 1);
        std::set<int> reported;
        for (int start : starts) {
            // seen is new for each start, so sections that share lines are each walked in full.
            // reported is shared, so a page from which several sections run off is named once.
            std::set<int> seen;
            walk(start, start, 0, seen, reported);
        }
    }

    // Follows a section from line n. lastPage is the latest page passed, 0 before the first; it
    // goes by value, so the branch a test jumps to does not disturb the caller's. At a test the
    // jump is followed by recursion and the line after it by the loop. Both share seen, which
    // keeps loops in the script from recursing without end.
    void walk(int start, int n, int lastPage, std::set<int>& seen, std::set<int>& reported) {
        for (;;) {
            if (!seen.insert(n).second) return;  // a loop: the model check judges it
            if (n < 1 || n > count() || isBlank(line(n)) || isHeader(line(n))) {
                int at = lastPage ? lastPage : start - 1;
                if (at >= 1 && reported.insert(at).second) {
                    std::string into = n < 1 || n > count() ? std::string(_("the end of the script"))
                                       : isHeader(line(n)) ? cli::fmt(_("the header of line %d"), n)
                                                           : cli::fmt(_("the blank line %d"), n);
                    add(at, cli::fmt(_("the section that starts at line %d runs on after this page "
                                       "into %s without a page that ends the conversation "
                                       "(endcl, end, move, story= or gameover)"),
                                     start, into.c_str()));
                }
                return;
            }
            if (whole(n) == Command::Comment) {
                ++n;
                continue;
            }
            if (whole(n)) {
                if (auto it = tests_.find(n); it != tests_.end())
                    walk(start, it->second, lastPage, seen, reported);
                ++n;
                continue;
            }
            auto it = pages_.find(n);
            if (it == pages_.end()) return;
            const PageProbe& p = it->second;
            // A page that fails goes on with the next line, as the game does.
            if (p.ended || p.switchedScript) return;
            lastPage = n;
            n = p.errors.empty() ? p.nextLine : n + 1;
        }
    }

    story::GameHost& host_;
    const ScriptSource& s_;
    bool narration_;
    std::vector<std::string> lines_;
    std::vector<script::LinePlan> plans_;
    FitLimits limits_;
    std::vector<Finding> out_;
    std::map<int, PageProbe> pages_;
    std::map<int, int> tests_;
};

}  // namespace

std::vector<Finding> lintScript(story::GameHost& host, const ScriptSource& script) {
    return ScriptLinter(host, script).run();
}

std::vector<Finding> lintScripts(story::GameHost& host, const ScriptSet& set) {
    std::vector<Finding> out;
    // Files that are never read have no line to quote, so their text stays empty and formatFinding
    // leaves out the quotation.
    for (const auto& [file, why] : set.unused) out.push_back({file, why, ""});
    for (const auto& s : set.scripts) {
        std::vector<Finding> f = lintScript(host, s);
        out.insert(out.end(), f.begin(), f.end());
    }
    std::vector<Finding> c = contrastFindings(host, set);
    out.insert(out.end(), c.begin(), c.end());
    return out;
}

}  // namespace check
