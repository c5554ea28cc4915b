// SPDX-License-Identifier: MIT
// The last pages read, and who spoke each.
#include "gui/page_log.h"

#include <utility>

#include "platform/text.h"

namespace gui {

void PageLog::add(LoggedPage page) {
    pages_.push_back(std::move(page));
    while (pages_.size() > kLength) pages_.pop_front();
}

void PageLog::replace(const std::vector<LoggedPage>& pages) {
    pages_.clear();
    for (const LoggedPage& p : pages) add(p);
}

namespace {

// The people of the conversations, by the name the story gives them (docs/CHARACTERS.md), and
// the portrait that shows them ("" for those drawn without one).
struct Person {
    const char* name;
    const char* portrait;
};
constexpr Person kPeople[] = {
    {"旅人", "ch001"},     {"老司書", "ch002"}, {"井戸の子", "ch003"}, {"泉の番の女", "ch004"},
    {"門の番人", "ch005"}, {"機織りの女", ""},  {"老人", ""},           {"灯り守り", ""},
    {"歌う娘", ""},        {"少年", ""},
};

// The person each conversation is with.
struct Conversation {
    const char* script;
    const char* name;
};
constexpr Conversation kConversations[] = {
    {"ppl11", "旅人"},       {"ppl31", "旅人"},        {"ppl132", "旅人"},
    {"ppl81", "老司書"},     {"ppl32", "老司書"},      {"ppl41", "井戸の子"},
    {"ppl51", "泉の番の女"}, {"ppl131", "泉の番の女"}, {"ppl21", "門の番人"},
    {"ppl121", "門の番人"},  {"ppl61", "機織りの女"},  {"ppl62", "老人"},
    {"ppl71", "灯り守り"},   {"ppl72", "歌う娘"},      {"ppl73", "少年"},
};

const Person* personNamed(const std::string& name) {
    for (const Person& p : kPeople)
        if (name == p.name) return &p;
    return nullptr;
}

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string speakerOf(const std::string& script, const std::string& sjisText,
                      const std::string& portrait) {
    static const std::string openQuote = plat::utf8ToSjis("「");
    if (sjisText.find(openQuote) == std::string::npos) return "";
    // The portrait beside the words shows who says them.
    if (!portrait.empty()) {
        const std::string shown = lowered(portrait);
        for (const Person& p : kPeople)
            if (shown == p.portrait) return p.name;
        return "？";  // a portrait of the player's own
    }
    // No portrait: the person of the conversation, when they are one drawn without a portrait;
    // one who has a portrait would show it, so the words are someone else's, and nothing says
    // whose.
    for (const Conversation& c : kConversations)
        if (script == c.script) {
            const Person* p = personNamed(c.name);
            return p && *p->portrait == '\0' ? c.name : "";
        }
    // Speech in a conversation the table does not know (a loose script of the player's own).
    return script.starts_with("ppl") ? "？" : "";
}

}  // namespace gui
