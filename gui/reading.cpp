// SPDX-License-Identifier: MIT
// Each page shown goes into the history and the pages read, and is hurried while skipping.
#include "gui/reading.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/i18n.h"
#include "game/inspect.h"
#include "gui/history_screen.h"
#include "gui/menu.h"
#include "platform/diagnostics.h"
#include "platform/text.h"

namespace gui {

namespace {
// How many of the last pages velmora-drive's state shows.
constexpr std::size_t kPagesInState = 5;
}  // namespace

Reading::Reading(TForm1& game, Menu& menu) : game_(game), menu_(menu), skip_(game) {
    game_.OnPage = [this](const TForm1::Page& p) { pageShown(p); };
    menu_.setHistory(&log_);
}

Reading::~Reading() {
    game_.OnPage = nullptr;
    menu_.setHistory(nullptr);
}

void Reading::keepReadPages(const std::string& path, std::vector<std::string>& warnings) {
    path_ = path;
    std::vector<std::string> found;
    if (path_.empty())
        found.push_back(
            _("neither XDG_DATA_HOME nor HOME names a folder: the pages read will not be kept"));
    else
        loadReadPages(read_, path_, found);
    for (const std::string& w : found) {
        plat::diagnostic(_("warning: ") + w);
        warnings.push_back(w);
    }
}

void Reading::openHistory() {
    if (!menu_.isOpen()) menu_.open(std::make_unique<HistoryScreen>(menu_, log_));
}

void Reading::pageShown(const TForm1::Page& page) {
    const PageId id{page.script, page.line};
    const TextId text = textId(page.script, page.text);
    const bool wasRead = read_.contains(text, id);
    skip_.pageShown(wasRead);
    // A page that ends the conversation is typed into a window already hidden: never seen, so
    // not in the history; and a page of commands alone has nothing to read again.
    const bool blank = page.text.find_first_not_of(" \n") == std::string::npos;
    if (!page.ends && !blank) {
        const std::string portrait = game_.Chara->visible() ? game_.Chara->pictureName() : "";
        log_.add({id, speakerOf(page.script, page.text, portrait), page.text});
    }
    if (!read_.add(text) || path_.empty()) return;
    std::string error;
    if (saveReadPages(read_, path_, error)) {
        lastSaveError_.clear();
    } else if (error != lastSaveError_) {
        // Said once for each new reason, not at every page.
        lastSaveError_ = error;
        plat::diagnostic(std::string(_("warning: ")) + _("the pages read could not be kept: ") + error);
    }
}

std::string Reading::stateJson() const {
    std::ostringstream o;
    const auto& pages = log_.pages();
    o << "\"history\":{\"count\":" << pages.size() << ",\"read_pages\":" << read_.size()
      << ",\"last\":[";
    const std::size_t from = pages.size() > kPagesInState ? pages.size() - kPagesInState : 0;
    for (std::size_t i = from; i < pages.size(); ++i) {
        const LoggedPage& p = pages[i];
        o << (i > from ? "," : "")
          << "{\"page\":" << game::jsonString(p.id.script + ":" + std::to_string(p.id.line))
          << ",\"speaker\":" << game::jsonString(p.speaker)
          << ",\"text\":" << game::jsonString(plat::sjisToUtf8(p.text)) << "}";
    }
    o << "]},\"skip\":{\"skipping\":" << (skip_.active() ? "true" : "false")
      << ",\"ctrl\":" << (skip_.ctrl() ? "true" : "false")
      << ",\"toggle\":" << (skip_.toggle() ? "true" : "false")
      << ",\"at_unread_page\":" << (skip_.atUnreadPage() ? "true" : "false") << "}";
    return o.str();
}

}  // namespace gui
