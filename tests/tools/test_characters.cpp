// SPDX-License-Identifier: MIT
// One look per character: docs/CHARACTERS.md, the generator's table and the game agree on who
// each person icon is, which scripts they speak and which portrait those scripts show.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/resources.h"
#include "tools/story/game_host.h"

namespace {

// Compares three sources on the characters: the document's table, the pairs the generator prints,
// and the game as it runs. documented() parses the table into rows by character, and the first
// test flattens those rows into one map to set against the generator's. The second test has the
// game put down its person icons under four flag settings, looks up the row of each icon, and
// holds the script it starts and the portraits in that script's built-in text against the row. It
// gathers the scripts met on the way, so a row naming a script that no icon starts fails too.
struct Row {
    std::set<std::string> icons;    // "PPL2"
    std::string portrait;           // "CH001", or empty
    std::set<std::string> scripts;  // "ppl31"
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    // A text of nothing but spaces has no first character to cut from, so it becomes empty; tabs
    // are kept.
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The table of docs/CHARACTERS.md, by character.
std::map<std::string, Row> documented() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/docs/CHARACTERS.md");
    std::map<std::string, Row> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // Reading starts below the rule under the headings, so the heading row is never taken for
        // a character.
        if (line.rfind("|---", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line without a leading bar ends the table; later tables are not read.
        if (line.rfind("|", 0) != 0) break;
        std::vector<std::string> cells;
        // Dropping the leading bar makes cells[0] the character's name instead of an empty cell.
        std::stringstream ss(line.substr(1));
        for (std::string c; std::getline(ss, c, '|');) cells.push_back(trim(c));
        if (cells.size() < 5) continue;
        // Two rows of the same name share one entry: their icons and scripts add up, and the later
        // portrait wins.
        Row& r = rows[cells[0]];
        const std::regex icon("PPL[0-9]+");
        for (std::sregex_iterator it(cells[2].begin(), cells[2].end(), icon), end; it != end; ++it)
            r.icons.insert(it->str());
        r.portrait = cells[3] == "none" ? "" : cells[3];
        std::stringstream scripts(cells[4]);
        for (std::string s; std::getline(scripts, s, ',');) r.scripts.insert(trim(s));
    }
    return rows;
}

// What `velmora-assetgen --characters` prints: icon -> character, character -> portrait.
std::map<std::string, std::string> generatorTable() {
    const std::string cmd =
        std::string(VELMORA_BINARY_DIR) + "/tools/assetgen/velmora-assetgen --characters";
    std::map<std::string, std::string> t;
    // If the pipe cannot be opened the map stays empty, which the test reports as nothing printed.
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) {
            std::istringstream l(buf);
            std::string a, b;
            if (l >> a >> b) t[a] = b;
        }
        ::pclose(p);
    }
    return t;
}

// The portraits (other than ch000, which hides it) a built-in script shows.
std::set<std::string> portraitsOf(const std::string& script) {
    std::string upper = script;
    // The cast matters because toupper() is undefined for negative char values, which Shift-JIS
    // bytes can be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const plat::ResourceEntry* r = plat::findResource("TEXT", upper);
    std::set<std::string> out;
    if (!r) return out;
    const std::string text(reinterpret_cast<const char*>(r->data), r->size);
    const std::regex ch("ch([0-9]{3})");
    // "ch001" in the text becomes "CH001", the spelling Row::portrait uses; repeats fall together
    // in the set.
    for (std::sregex_iterator it(text.begin(), text.end(), ch), end; it != end; ++it)
        if ((*it)[1] != "000") out.insert("CH" + (*it)[1].str());
    return out;
}

TEST(Characters, TheDocumentIsTheGeneratorsTable) {
    const auto rows = documented();
    // Stops here, since two empty maps would compare equal below.
    ASSERT_FALSE(rows.empty()) << "no table in docs/CHARACTERS.md";
    const auto generated = generatorTable();
    ASSERT_FALSE(generated.empty()) << "velmora-assetgen --characters printed nothing";
    std::map<std::string, std::string> documentedTable;
    for (const auto& [who, row] : rows) {
        // Both kinds of pair go into one map, as in generatorTable(); a character without a
        // portrait adds no pair of its own.
        for (const std::string& icon : row.icons) documentedTable[icon] = who;
        if (!row.portrait.empty()) documentedTable[who] = row.portrait;
    }
    EXPECT_EQ(documentedTable, generated);
}

TEST(Characters, EachIconSpeaksAsTheCharacterItShows) {
    const auto rows = documented();
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::string> whoIs;  // icon -> character
    for (const auto& [who, row] : rows)
        for (const std::string& icon : row.icons) whoIs[icon] = who;

    // Every person icon the place table puts down, with the flags all 0 to all 3 (between them
    // they show every person of the story), and the script a click on it starts.
    story::GameHost host;
    TForm1& f = host.form();
    std::set<std::string> scriptsSeen;
    for (int place = 1; place <= 14; ++place)
        for (int v = 0; v <= 3; ++v) {
            // One host serves all 56 rounds (14 places, 4 flag values), so this state is set again
            // before each showplace().
            f.flags.fill(v);
            f.placeno = place;
            f.bgname.clear();
            f.mode = "koudou";
            plat::app().guarded([&] { f.showplace(); });
            for (int slot = 1; slot <= 6; ++slot) {
                std::string icon = f.ppl[static_cast<std::size_t>(slot)]->pictureName();
                if (icon.empty()) continue;
                for (char& c : icon)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // Place 3, slot 1 gives "ppl31" and place 11, slot 1 gives "ppl111"; the slot is
                // one digit, so no two pairs share a name.
                const std::string script = "ppl" + std::to_string(place) + std::to_string(slot);
                scriptsSeen.insert(script);
                // Must come before the lookup below: whoIs[icon] would add an empty name, and
                // rows.at() would throw on it.
                ASSERT_TRUE(whoIs.count(icon)) << icon << " at place " << place << " is in no row";
                const Row& row = rows.at(whoIs[icon]);
                EXPECT_TRUE(row.scripts.count(script))
                    << icon << " (" << whoIs[icon] << ") at place " << place << " starts " << script
                    << ", which its row does not list";
                const std::set<std::string> shown = portraitsOf(script);
                // Without a portrait in its row, a character's script may show none but ch000.
                const std::set<std::string> expected = row.portrait.empty()
                                                           ? std::set<std::string>{}
                                                           : std::set<std::string>{row.portrait};
                EXPECT_EQ(shown, expected) << script << " speaks as " << whoIs[icon];
            }
        }
    EXPECT_TRUE(host.takeErrors().empty());
    for (const auto& [who, row] : rows)
        for (const std::string& s : row.scripts)
            EXPECT_TRUE(scriptsSeen.count(s))
                << who << "'s row lists " << s << ", which no icon starts";
}

}  // namespace
