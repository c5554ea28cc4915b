// SPDX-License-Identifier: MIT
// The sandbox for single lines: a form in message (or story) mode at place 1 with all flags 0,
// its buffer set to the script, its cursor just before the line.
#include "tools/check/line_probe.h"

#include "platform/app.h"
#include "script/script_text.h"
#include "tools/story/game_host.h"

namespace check {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

void sandbox(TForm1& f, const std::string& script, const std::string& mode) {
    f.mode = mode;
    f.storymode = mode != "mes";
    f.mesbusy = false;
    f.mesloaded = true;
    f.mesname = script;
    f.storyno = 2;
    f.storystep = 0;
    f.placeno = 1;
    f.flags.fill(0);
    f.bgname.clear();
    f.Meswin->setCaption("");
    f.scrollcaption->setVisible(false);
    f.scrollcaption->setCaption("");
}

// One page of `text` in the sandbox, the cursor at `cursor` (the line before the page).
TForm1& runPage(story::GameHost& host, const std::string& script, const std::string& mode,
                const std::string& text, int cursor) {
    host.reviveIfClosed();
    host.takeErrors();
    TForm1& f = host.form();
    sandbox(f, script, mode);
    f.Memo1->setText(text);
    f.mesline = cursor;
    plat::app().guarded([&] { f.clickmes(); });
    return f;
}

// The game's message names the script and the line; the finding names them already.
std::vector<std::string> withoutPrefix(std::vector<std::string> errors, const std::string& script,
                                       int lineNo, const std::string& line) {
    const std::string prefix = script::scriptError(script, lineNo, line, "");
    for (auto& e : errors)
        if (e.rfind(prefix, 0) == 0) e = e.substr(prefix.size());
    return errors;
}

}  // namespace

PageProbe probePage(story::GameHost& host, const std::string& script,
                    const std::vector<std::string>& lines, int lineNo, bool isolated) {
    const std::string& line = lines[static_cast<std::size_t>(lineNo - 1)];
    TForm1& f = runPage(host, script, "mes", isolated ? line + "\n" : joinLines(lines),
                        isolated ? 0 : lineNo - 1);

    PageProbe p;
    p.errors = withoutPrefix(host.takeErrors(), script, isolated ? 1 : lineNo, line);
    p.closed = host.closed();
    if (!p.closed) {
        p.ended = f.mode != "mes";
        p.switchedScript = f.mesname != script;
        p.nextLine = f.mesline + 1;
        p.typed = f.Meswin->caption();
    } else {
        p.ended = true;
    }
    host.reviveIfClosed();
    return p;
}

CaptionProbe probeCaption(story::GameHost& host, const std::string& script,
                          const std::string& line) {
    TForm1& f = runPage(host, script, "story", line + "\n", 0);

    CaptionProbe c;
    c.errors = withoutPrefix(host.takeErrors(), script, 1, line);
    if (host.closed()) {
        c.leftStory = true;
    } else {
        c.leftStory = f.mode != "story";
        std::array<std::int32_t, 51> zero{};
        c.changedState = f.flags != zero || f.placeno != 1 || f.storyno != 2 || !f.bgname.empty();
        c.caption = f.scrollcaption->caption();
        c.captionWidth = f.scrollcaption->width();
    }
    host.reviveIfClosed();
    return c;
}

}  // namespace check
