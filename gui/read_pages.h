// Which pages the player has ever read, across games: read.dat in $XDG_DATA_HOME/velmora (or
// ~/.local/share/velmora). A page is known by its script and the number of the line that makes
// it, which stay the same from one game to the next.
//
// The file is text: a first line "velmora read pages 1", then one "SCRIPT LINE" a line. A file
// that is not one (damaged, too large, a line that does not parse) is ignored as a whole, with a
// warning naming it and what is wrong; it is replaced whole when the next page is read. Writing
// keeps the pages another game wrote to the file meanwhile.
#pragma once
#include <compare>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

struct PageId {
    std::string script;
    int line = 0;
    auto operator<=>(const PageId&) const = default;
};

class ReadPages {
  public:
    bool contains(const PageId& page) const { return pages_.count(page) != 0; }
    // True when the page had not been read before.
    bool add(const PageId& page) { return pages_.insert(page).second; }
    std::size_t size() const { return pages_.size(); }
    const std::set<PageId>& pages() const { return pages_; }
    void clear() { pages_.clear(); }

  private:
    std::set<PageId> pages_;
};

// Where read.dat lives; empty when neither XDG_DATA_HOME nor HOME names a folder.
std::string readPagesPath();

// The file's bytes as pages; false with `error` saying what is wrong and on which line (then
// `pages` is left as it was).
bool parseReadPages(std::string_view bytes, ReadPages& pages, std::string& error);
std::string formatReadPages(const ReadPages& pages);

// Reads `path` into `pages`: a missing file is no problem; anything wrong is one warning,
// beginning with the file's name, and the file's pages are not used.
void loadReadPages(ReadPages& pages, const std::string& path, std::vector<std::string>& warnings);
// Replaces `path` whole with `pages` and those the file holds now (another game's); false with
// `error` set when it could not.
bool saveReadPages(const ReadPages& pages, const std::string& path, std::string& error);

}  // namespace gui
