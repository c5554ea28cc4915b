// SPDX-License-Identifier: MIT
// Which pages the player has ever read, across games: read.dat in $XDG_DATA_HOME/velmora (or
// ~/.local/share/velmora). A page is known by its script and a hash of its text, so that editing
// a script leaves the pages it still holds read and makes the pages it changed unread.
//
// The file is text: a first line "velmora read pages 2", then one page a line, "text SCRIPT
// HASH" (16 hexadecimal digits), or "line SCRIPT LINE" for a page known from a file of version 1,
// which named pages by the number of their line ("velmora read pages 1", then "SCRIPT LINE" a
// line; still read). A file that is not one (damaged, too large, a line that does not parse) is
// ignored as a whole, with a warning naming it and what is wrong; it is replaced whole when the
// next page is read. Writing keeps the pages another game wrote to the file meanwhile.
#pragma once
#include <compare>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// A page by the line that makes it: the history's, and read.dat's of version 1.
struct PageId {
    std::string script;
    int line = 0;
    auto operator<=>(const PageId&) const = default;
};

// A page by its text.
struct TextId {
    std::string script;
    std::uint64_t hash = 0;  // of the page's text as the script holds it (CP932)
    auto operator<=>(const TextId&) const = default;
};
TextId textId(std::string_view script, std::string_view text);

class ReadPages {
  public:
    // True when the page with `text`, made by `line`, has been read.
    bool contains(const TextId& text, const PageId& line) const {
        return texts_.count(text) != 0 || lines_.count(line) != 0;
    }
    // True when the page had not been read before.
    bool add(const TextId& page) { return texts_.insert(page).second; }
    // A page known from a file of version 1.
    void addLine(const PageId& page) { lines_.insert(page); }
    std::size_t size() const { return texts_.size() + lines_.size(); }
    const std::set<TextId>& texts() const { return texts_; }
    const std::set<PageId>& lines() const { return lines_; }
    bool operator==(const ReadPages&) const = default;

  private:
    std::set<TextId> texts_;
    std::set<PageId> lines_;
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
