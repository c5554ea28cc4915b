// SPDX-License-Identifier: MIT
// No picture of the catalogue is drawn for nothing: every background is shown by a place, a
// chapter's steps or a script, and every portrait but the never-loaded CH000 by a script.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/resources.h"
#include "tools/story/game_host.h"

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Catalogue {
    std::set<std::string> jpegs, texts;
};

Catalogue catalogue() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/catalogue.txt");
    Catalogue c;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string type, name;
        if (!(l >> type >> name) || type[0] == '#') continue;
        if (type == "JPEG") c.jpegs.insert(name);
        if (type == "TEXT") c.texts.insert(name);
    }
    return c;
}

// Every "bgNNN" and "chNNN" the built-in scripts name.
std::set<std::string> namedByScripts(const Catalogue& c) {
    std::set<std::string> out;
    const std::regex picture("(bg|ch)[0-9]{3}");
    for (const std::string& name : c.texts) {
        const plat::ResourceEntry* r = plat::findResource("TEXT", name);
        if (!r) continue;
        const std::string text(reinterpret_cast<const char*>(r->data), r->size);
        for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it)
            out.insert(upper(it->str()));
    }
    return out;
}

TEST(PicturesShown, EveryBackgroundAndPortraitOfTheCatalogue) {
    const Catalogue c = catalogue();
    ASSERT_FALSE(c.jpegs.empty());
    std::set<std::string> shown = namedByScripts(c);
    shown.insert("TITLE");  // start-up
    shown.erase("CH000");   // hides the portrait; nothing loads it

    story::GameHost host;
    // Each place's own background.
    for (int place = 1; place <= 14; ++place) {
        TForm1& f = host.form();
        f.placeno = place;
        f.bgname.clear();
        plat::app().guarded([&] { f.showplace(); });
        shown.insert(upper(f.Bg->pictureName()));
    }
    // Each chapter's step plan, stepped to its end.
    for (int chapter = 2; chapter <= 5; ++chapter) {
        TForm1& f = host.form();
        f.storyno = chapter;
        f.placeno = 1;
        f.bgname.clear();
        plat::app().guarded([&] { f.storymodeon(); });
        for (int step = 0; step < 200 && f.mode == "story"; ++step) {
            plat::app().guarded([&] { f.cmdbutton1(); });
            shown.insert(upper(f.Bg->pictureName()));
        }
    }
    for (const std::string& name : c.jpegs) {
        if (name == "CH000") continue;
        EXPECT_TRUE(shown.count(name)) << name << " is never shown";
    }
}

}  // namespace
