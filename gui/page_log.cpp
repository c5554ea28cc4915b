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

// The person each conversation is with, by the name the story gives them (docs/CHARACTERS.md).
struct Speaker {
    const char* script;
    const char* name;
};
constexpr Speaker kSpeakers[] = {
    {"ppl11", "旅人"},       {"ppl31", "旅人"},        {"ppl132", "旅人"},
    {"ppl81", "老司書"},     {"ppl32", "老司書"},      {"ppl41", "井戸の子"},
    {"ppl51", "泉の番の女"}, {"ppl131", "泉の番の女"}, {"ppl21", "門の番人"},
    {"ppl121", "門の番人"},  {"ppl61", "機織りの女"},  {"ppl62", "老人"},
    {"ppl71", "灯り守り"},   {"ppl72", "歌う娘"},      {"ppl73", "少年"},
};

}  // namespace

std::string speakerOf(const std::string& script, const std::string& sjisText) {
    static const std::string openQuote = plat::utf8ToSjis("「");
    if (sjisText.find(openQuote) == std::string::npos) return "";
    for (const Speaker& s : kSpeakers)
        if (script == s.script) return s.name;
    // Speech in a conversation the table does not know (a loose script of the player's own).
    return script.starts_with("ppl") ? "？" : "";
}

}  // namespace gui
