// SPDX-License-Identifier: MIT
// Running an arbitrary script text on the real game (headless backend): as a conversation, a
// story chapter or the title narration, with the chapter, place and flags the input picks, and
// clicks, keys and waits in between. Whatever the script does, the game must stay playable.
// Shared by the fuzz target and the replay of its findings in tests/faults; both run it in a
// scratch working folder of their own, since the text is written to text/.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "fuzz/bytes.h"
#include "support/headless_game.h"

namespace fuzzing {

// Every chapter's narration and the conversation "fuzz" read the same text.
inline void writeScript(const std::string& text) {
    namespace fs = std::filesystem;
    fs::create_directories("text");
    std::ofstream("text/fuzz.txt", std::ios::binary | std::ios::trunc) << text;
    for (int n = 1; n <= 5; ++n) {
        const std::string link = "text/story" + std::to_string(n) + ".txt";
        if (!fs::is_symlink(link)) {
            std::error_code ec;
            fs::remove(link, ec);
            fs::create_symlink("fuzz.txt", link);
        }
    }
}

// What is wrong with the game between two inputs of the player; empty when nothing is.
inline std::string unplayable(testsupport::HeadlessGame& g) {
    TForm1& f = *g;
    if (f.closed()) return "";
    if (f.mode != "title" && f.mode != "story" && f.mode != "mes" && f.mode != "koudou")
        return "unknown mode '" + f.mode + "'";
    if (f.mesbusy) return "mesbusy stays set in mode " + f.mode + ": no click would go on";
    if (f.mode == "mes" && !f.Pagecursor->visible())
        return "a conversation waits with no page cursor shown";
    return "";
}

// Returns what broke, or an empty string when the game stayed playable throughout.
inline std::string runScript(std::span<const unsigned char> input) {
    ByteReader r(input);
    const int scenario = r.byte() % 3;  // 0 conversation, 1 story chapter, 2 title
    const int storyno = r.byte() % 7 - 1;
    const int placeno = r.byte() % 16;
    std::array<std::pair<int, int>, 3> flags{};
    for (auto& [f, v] : flags) {
        f = 1 + r.byte() % 50;
        v = r.signedByte();
    }
    const std::string actions = r.take(r.byte() % 24);
    writeScript(r.rest());

    testsupport::HeadlessGame g;
    TForm1& f = *g;
    plat::Application& a = plat::app();
    a.guarded([&] {
        if (scenario == 2) return;
        f.gamestart();
        f.storyno = storyno;
        for (auto [n, v] : flags) f.flags[n] = v;
        if (scenario == 0) {
            f.placeno = placeno;
            f.bgname.clear();
            f.koudouon();
            f.mesname = "fuzz";
            f.messagestart();
        } else {
            f.cmdbutton1();
        }
    });
    for (unsigned char c : actions) {
        if (f.closed()) break;
        switch (c % 6) {
            case 0: a.guarded([&] { g.click(c * 37 % 600, c * 53 % 360); }); break;
            case 1: a.guarded([&] { f.keyPress('\r'); }); break;
            case 2: a.guarded([&] { f.keyPress(' '); }); break;
            case 3: a.guarded([&] { f.keyPress('q'); }); break;
            case 4: g.wait(c / 6 * 50); break;
            default: a.guarded([&] { f.Com1Click(); }); break;
        }
    }
    g.wait(3000);
    if (std::string why = unplayable(g); !why.empty()) return why;
    // One more click must be taken as well, and leave the game as playable.
    if (!f.closed()) {
        a.guarded([&] { g.click(300, 180); });
        g.wait(3000);
        if (std::string why = unplayable(g); !why.empty()) return "after a click: " + why;
    }
    g.errors();
    return "";
}

}  // namespace fuzzing
