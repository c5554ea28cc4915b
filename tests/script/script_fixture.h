// SPDX-License-Identifier: MIT
// A game in action mode with loose scripts written into its scratch folder.
#pragma once
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/headless_game.h"

namespace scripttest {

class ScriptGame {
  public:
    ScriptGame() {
        g->gamestart();
        g->koudouon();
        g.errors();
    }
    // Writes text/NAME.txt as Shift-JIS from UTF-8 lines, each ended by CR LF.
    void script(const std::string& name, const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const auto& l : lines) bytes += plat::utf8ToSjis(l) + "\r\n";
        dir.write("text/" + name + ".txt", bytes);
    }
    // Starts the conversation NAME as a click on a person would.
    void start(const std::string& name) {
        g->mesname = name;
        g->messagestart();
    }
    // The message window's text in UTF-8.
    std::string shown() { return plat::sjisToUtf8(g->Meswin->caption()); }
    // Eight display lines joined as the message window shows them.
    static std::string page(std::vector<std::string> lines) {
        lines.resize(8);
        std::string out = lines[0];
        for (std::size_t i = 1; i < 8; ++i) out += "\r\n" + lines[i];
        return out;
    }
    bool errorMentions(const std::vector<std::string>& parts) {
        for (const auto& e : errors) {
            bool all = true;
            for (const auto& p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Collects what was reported since the last call.
    std::vector<std::string>& takeErrors() {
        errors = g.errors();
        return errors;
    }

    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
    std::vector<std::string> errors;
};

}  // namespace scripttest
