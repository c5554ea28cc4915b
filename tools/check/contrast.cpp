// SPDX-License-Identifier: MIT
// Reading every page and caption as the game shows it, with the game's own code:
//   - the title narration over the title picture, played tick by tick;
//   - each chapter's narration over the pictures of its steps, the chapter entered the way the
//     game enters it (gamestart, or the page with story=N.) and stepped to its end;
//   - each conversation section by section, following every if_ test both ways, from the place
//     the script belongs to and over every background that place can have when it starts: any
//     that a chapter or another conversation leaves there, and its own when an arrow leads there.
// A caption is read where it comes to rest; its grey copy then lies exactly beneath it, so the
// copy is left out. A page is read in the message window's look of that page: white on the black
// panel, or black straight on the picture, with portraits and icons where the game draws them.
#include "tools/check/contrast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/text.h"
#include "tools/check/script_set.h"
#include "tools/story/form_snapshot.h"
#include "tools/story/game_host.h"

namespace check {

double relativeLuminance(plat::Pixel p) {
    auto channel = [](unsigned v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((p >> 16) & 0xFF) + 0.7152 * channel((p >> 8) & 0xFF) +
           0.0722 * channel(p & 0xFF);
}

double contrastRatio(double luminanceA, double luminanceB) {
    const double hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
    return (hi + 0.05) / (lo + 0.05);
}

namespace {

// Bytes of leading and trailing blanks (spaces and ideographic spaces) of a UTF-8 line.
std::pair<std::size_t, std::size_t> inkSpan(const std::string& utf8) {
    static const std::string ideographicSpace = "\xE3\x80\x80";
    std::size_t b = 0, e = utf8.size();
    for (;;) {
        if (b < e && utf8[b] == ' ')
            ++b;
        else if (utf8.compare(b, 3, ideographicSpace) == 0 && b + 3 <= e)
            b += 3;
        else
            break;
    }
    for (;;) {
        if (e > b && utf8[e - 1] == ' ')
            --e;
        else if (e >= b + 3 && utf8.compare(e - 3, 3, ideographicSpace) == 0)
            e -= 3;
        else
            break;
    }
    return {b, e};
}

}  // namespace

TextContrast measureText(plat::Form& form, plat::Label& text,
                         const std::vector<plat::Control*>& hidden) {
    TextContrast r;
    if (!text.visible() || text.caption().empty()) return r;
    std::vector<std::pair<plat::Control*, bool>> shown{{&text, true}};
    for (plat::Control* c : hidden) shown.push_back({c, c->visible()});
    for (auto& [c, v] : shown) c->setVisible(false);
    const plat::Picture frame = form.composeFrame();
    for (auto& [c, v] : shown) c->setVisible(v);

    // The label draws its lines left-aligned from its top-left corner, cut at its own box.
    const plat::Font& font = plat::Font::get(text.fontHeight(), text.style());
    const double ink = relativeLuminance(text.colour());
    const int lineH = font.lineHeight();
    const int clipX0 = std::max(0, text.left()), clipY0 = std::max(0, text.top());
    const int clipX1 = std::min(frame.width, text.left() + text.width());
    const int clipY1 = std::min(frame.height, text.top() + text.height());
    std::vector<double> ratios;
    const std::vector<std::string> lines = text.linesUtf8();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [b, e] = inkSpan(lines[i]);
        if (b >= e) continue;
        const int x0 = std::max(clipX0, text.left() + font.width(lines[i].substr(0, b)));
        const int x1 = std::min(clipX1, text.left() + font.width(lines[i].substr(0, e)));
        const int y0 = std::max(clipY0, text.top() + static_cast<int>(i) * lineH);
        const int y1 = std::min(clipY1, text.top() + static_cast<int>(i + 1) * lineH);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ratios.push_back(contrastRatio(ink, relativeLuminance(frame.at(x, y))));
    }
    if (ratios.empty()) return r;
    // Nine in ten pixels: a few stars behind white text or a few dark joints behind black
    // text do not make it unreadable; a quarter of the box over a dark roof does.
    auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    r.measured = true;
    r.ratio = *tenth;
    return r;
}

namespace {

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The place a conversation belongs to: "ppl" or "obj", the place, the slot digit; -1 for a
// name whose digits are no place the game could number (too long for one).
int placeOf(const std::string& name) {
    if ((!startsWith(name, "ppl") && !startsWith(name, "obj")) || name.size() < 5) return 0;
    const std::string digits = name.substr(3, name.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    int place = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
    return ec == std::errc() && end == digits.data() + digits.size() ? place : -1;
}

// The line an if_ test jumps to, when it has one.
int jumpTarget(const std::string& line) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) return 0;
    const std::string n = line.substr(slash + 1);
    if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(n);
}

std::string colourName(plat::Pixel p) {
    p &= 0xFFFFFF;
    if (p == 0) return _("black");
    if (p == 0xFFFFFF) return _("white");
    return cli::fmt(_("colour %u,%u,%u"), (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::string ratioText(double r) {
    // Cut, not rounded, so that a ratio just short of 4.5 never reads as 4.5.
    const int tenths = static_cast<int>(std::floor(r * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ":1";
}

class ContrastCheck {
  public:
    ContrastCheck(story::GameHost& host, const ScriptSet& set) : host_(host), set_(set) {
        host_.reviveIfClosed();
        // The lines are split once, before the walks: splitting goes through the game's
        // buffer, which a walk must not lose.
        for (const ScriptSource& s : set_.scripts) linesOf(s);
        pristine_ = taker_.take(host_.form());
    }

    std::vector<Finding> run() {
        title();
        chapters();
        conversations();
        std::vector<Finding> out;
        for (const ScriptSource& s : set_.scripts)
            if (placeOf(s.name) < 0)
                out.push_back({s.name,
                               _("the name's digits are no place of the game, so no click can "
                                 "open it"),
                               ""});
        for (const auto& [key, low] : lowest_) out.push_back(low.finding);
        fresh();
        return out;
    }

  private:
    TForm1& form() { return host_.form(); }

    void fresh() {
        host_.reviveIfClosed();
        story::restore(form(), pristine_);
        host_.takeErrors();
    }

    static bool isBlankLine(const std::string& l) {
        return l.find_first_not_of(" \t") == std::string::npos;
    }

    // Keeps the worst reading of each script line.
    void judge(const ScriptSource& s, int line, plat::Label& text, const TextContrast& c,
               const char* kind) {
        if (!c.measured || c.ratio >= kReadableContrast) return;
        const auto key = std::make_pair(s.name, line);
        auto it = lowest_.find(key);
        if (it != lowest_.end() && it->second.ratio <= c.ratio) return;
        const std::vector<std::string>& lines = linesOf(s);
        const std::string shownLine =
            line >= 1 && line <= static_cast<int>(lines.size())
                ? plat::sjisToUtf8(lines[static_cast<std::size_t>(line - 1)])
                : "";
        std::string picture = form().Bg->pictureName();
        if (picture.empty()) picture = _("no picture");
        lowest_[key] = {c.ratio,
                        {s.shown + ":" + std::to_string(line),
                         cli::fmt(_("%s is hard to read: %s text over %s reaches a contrast of "
                                    "%s, below %s"),
                                  _(kind), colourName(text.colour()).c_str(), picture.c_str(),
                                  ratioText(c.ratio).c_str(), ratioText(kReadableContrast).c_str()),
                         shownLine}};
    }

    const std::vector<std::string>& linesOf(const ScriptSource& s) {
        auto it = lines_.find(s.name);
        if (it != lines_.end()) return it->second;
        form().Memo1->setText(s.bytes);
        return lines_[s.name] = form().Memo1->lines();
    }

    bool settled() {
        TForm1& f = form();
        return f.scrollcaption->top() <= f.captiontop &&
               f.scrollcaption_s->top() == f.scrollcaption->top();
    }

    void readCaption(const ScriptSource& s, int line) {
        TForm1& f = form();
        judge(s, line, *f.scrollcaption, measureText(f, *f.scrollcaption, {f.scrollcaption_s}),
              N_("the narration caption"));
    }

    // The title: story1 over the title picture, read once each caption has come to rest and
    // the picture has stopped sliding.
    void title() {
        const ScriptSource* s = set_.find("story1");
        if (!s) return;
        fresh();
        host_.enterTitleState();
        TForm1& f = form();
        plat::app().guarded([&] { f.ImagefromRS("Bg", "title", "jpg"); });
        f.Bg->setAutoSize(true);
        f.Bg->setTop(-1640);
        const int pages = static_cast<int>(linesOf(*s).size());
        bool pending = false;
        int lastTop = f.Bg->top();
        for (int tick = 0; tick < 12000 && f.mode == "title" && f.mesline <= pages; ++tick) {
            const int before = f.mesline;
            plat::app().guarded([&] { f.titletimerTimer(); });
            if (f.mode != "title") break;
            f.scrolltimerTimer();
            if (f.mesline != before) pending = true;
            const bool still = f.Bg->top() == lastTop;
            lastTop = f.Bg->top();
            if (pending && still && settled()) {
                readCaption(*s, f.mesline);
                pending = false;
            }
        }
        host_.takeErrors();
    }

    // Steps the chapter the form is in to its end, reading each caption at rest.
    void runChapter() {
        const int chapter = form().storyno;
        done_.insert(chapter);
        const ScriptSource* narration = set_.find("story" + std::to_string(chapter));
        for (int step = 0; step < 2000; ++step) {
            if (host_.closed() || form().mode != "story") break;
            const int before = form().mesline;
            plat::app().guarded([&] { form().cmdbutton1(); });
            host_.takeErrors();
            if (host_.closed() || form().mode != "story") break;
            if (form().mesline == before || !narration) continue;
            for (int tick = 0; tick < 400 && !settled(); ++tick) form().scrolltimerTimer();
            readCaption(*narration, form().mesline);
        }
        host_.reviveIfClosed();
        leftBehind(form());
    }

    // Chapter 2 begins with gamestart; the others with the page that says story=N.
    void chapters() {
        fresh();
        plat::app().guarded([&] { form().gamestart(); });
        if (form().mode == "story") runChapter();
        for (const ScriptSource& s : set_.scripts) {
            if (isNarration(s.name) || placeOf(s.name) < 0) continue;
            const std::vector<std::string>& lines = linesOf(s);
            for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
                if (lines[static_cast<std::size_t>(n - 1)].find("story=") == std::string::npos)
                    continue;
                enter(s, placeOf(s.name), "");
                form().mesline = n - 1;
                plat::app().guarded([&] { form().clickmes(); });
                host_.takeErrors();
                if (!host_.closed() && form().mode == "story" && !done_.count(form().storyno))
                    runChapter();
            }
        }
    }

    // Where a chapter or a conversation leaves the player, and the background it leaves there
    // for the next conversation at that place.
    void leftBehind(TForm1& f) {
        if (f.mode == "koudou") entries_[f.placeno].insert(f.bgname);
    }

    // Taking an arrow clears the background, so a place that an arrow leads to also starts
    // conversations over its own. The arrows are those of the place table, from every place
    // the player is known to stand in, with the flags all 0, all 1, all 2 and all 3.
    void arrowEntries() {
        std::vector<int> queue;
        for (const auto& [place, bgs] : entries_) queue.push_back(place);
        std::set<int> seen(queue.begin(), queue.end());
        while (!queue.empty()) {
            const int place = queue.back();
            queue.pop_back();
            for (int v = 0; v <= 3; ++v) {
                fresh();
                TForm1& f = form();
                f.flags.fill(v);
                f.placeno = place;
                f.mode = "koudou";
                plat::app().guarded([&] { f.showplace(); });
                for (int target : {f.exit_u, f.exit_r, f.exit_d, f.exit_l}) {
                    if (target < 1 || target >= 1000) continue;
                    entries_[target].insert("");
                    if (seen.insert(target).second) queue.push_back(target);
                }
            }
        }
        host_.takeErrors();
    }

    // The form as messagestart leaves it when the player clicks an icon of `place`, the
    // place showing `bgname`, with the script in the buffer.
    void enter(const ScriptSource& s, int place, const std::string& bgname) {
        fresh();
        TForm1& f = form();
        f.storyno = 2;
        f.placeno = place > 0 ? place : 1;
        f.bgname = bgname;
        f.mode = "koudou";
        f.storymode = false;
        plat::app().guarded([&] { f.showplace(); });
        f.clearmove();
        f.Memo1->setText(s.bytes);
        f.mesname = s.name;
        f.mesloaded = true;
        f.mesmodeon();
        host_.takeErrors();
    }

    void conversations() {
        std::set<std::pair<std::string, std::string>> walked;
        for (int round = 0; round < 4; ++round) {
            arrowEntries();
            bool more = false;
            for (const ScriptSource& s : set_.scripts) {
                if (isNarration(s.name) || placeOf(s.name) < 0) continue;
                const int place = placeOf(s.name);
                // A script of a place the player never stands in is still read, over the
                // place's own picture.
                std::set<std::string> backgrounds{""};
                if (auto it = entries_.find(place); it != entries_.end() && !it->second.empty())
                    backgrounds = it->second;
                for (const std::string& bg : backgrounds) {
                    if (!walked.insert({s.name, bg}).second) continue;
                    more = true;
                    walkSections(s, place, bg);
                }
            }
            if (!more) break;
        }
    }

    void walkSections(const ScriptSource& s, int place, const std::string& bgname) {
        const std::vector<std::string> lines = linesOf(s);
        std::vector<int> starts;
        if (!lines.empty() && !startsWith(lines[0], "page_")) starts.push_back(1);
        for (int n = 1; n <= static_cast<int>(lines.size()); ++n)
            if (startsWith(lines[static_cast<std::size_t>(n - 1)], "page_"))
                starts.push_back(n + 1);
        for (int start : starts) {
            enter(s, place, bgname);
            std::set<int> seen;
            walk(s, lines, start, seen);
        }
    }

    // Plays the pages from line m on, as clicks would, taking both ways at each if_ test.
    void walk(const ScriptSource& s, const std::vector<std::string>& lines, int m,
              std::set<int>& seen) {
        while (m >= 1 && m <= static_cast<int>(lines.size())) {
            const std::string& l = lines[static_cast<std::size_t>(m - 1)];
            if (isBlankLine(l) || startsWith(l, "page_")) return;
            if (!seen.insert(m).second) return;
            if (startsWith(l, "//")) {
                ++m;
                continue;
            }
            if (startsWith(l, "if_")) {
                if (const int target = jumpTarget(l)) {
                    const story::FormSnapshot here = taker_.take(form());
                    walk(s, lines, target, seen);
                    host_.reviveIfClosed();
                    story::restore(form(), here);
                }
                ++m;
                continue;
            }
            form().mesline = m - 1;
            plat::app().guarded([&] { form().clickmes(); });
            host_.takeErrors();
            if (host_.closed()) return;  // gameover
            TForm1& f = form();
            if (f.mode != "mes") {
                leftBehind(f);
                return;
            }
            judge(s, m, *f.Meswin, measureText(f, *f.Meswin, {f.Pagecursor}), N_("the page"));
            m = f.mesline + 1;
        }
    }

    struct Low {
        double ratio;
        Finding finding;
    };

    story::GameHost& host_;
    const ScriptSet& set_;
    story::SnapshotTaker taker_;
    story::FormSnapshot pristine_;
    std::map<std::string, std::vector<std::string>> lines_;
    std::map<int, std::set<std::string>> entries_;  // place -> backgrounds left there
    std::set<int> done_;                            // chapters already stepped through
    std::map<std::pair<std::string, int>, Low> lowest_;
};

}  // namespace

std::vector<Finding> contrastFindings(story::GameHost& host, const ScriptSet& set) {
    return ContrastCheck(host, set).run();
}

}  // namespace check
