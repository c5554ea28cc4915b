// SPDX-License-Identifier: MIT
// read.dat: where it lives, reading it (all or nothing), writing it atomically.
#include "gui/read_pages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <cstdio>

#include "cli/i18n.h"
#include "gui/atomic_file.h"
#include "gui/user_folders.h"
#include "platform/files.h"

namespace gui {

namespace {

constexpr std::string_view kHeader = "velmora read pages 2";
constexpr std::string_view kHeaderV1 = "velmora read pages 1";
constexpr std::size_t kMaxScriptName = 64;
constexpr int kMaxLine = 1000000;

// Script names as the game forms them: letters and digits (story2, ppl121, demo8001).
bool validScriptName(std::string_view s) {
    if (s.empty() || s.size() > kMaxScriptName) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

// The next word of `line` (up to a space), taken off it.
std::string_view word(std::string_view& line) {
    const std::size_t space = line.find(' ');
    const std::string_view w = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    return w;
}

// `text` as a whole number in `base`, every character a digit.
template <class T>
bool number(std::string_view text, int base, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// One page of the file into `found`; what is wrong with it otherwise.
std::string parsePage(std::string_view line, bool v1, ReadPages& found) {
    const std::string_view kind = v1 ? "line" : word(line);
    const std::string_view name = word(line);
    if (kind == "line") {
        int n = 0;
        if (validScriptName(name) && number(line, 10, n) && n >= 1 && n <= kMaxLine) {
            found.addLine({std::string(name), n});
            return "";
        }
        return cli::fmt(v1 ? _("SCRIPT LINE expected (a script name and a line number from 1 to %d)")
                           : _("line SCRIPT LINE expected (a script name and a line number from 1 to %d)"),
                        kMaxLine);
    }
    if (kind == "text") {
        std::uint64_t hash = 0;
        if (validScriptName(name) && line.size() == 16 && number(line, 16, hash)) {
            found.add({std::string(name), hash});
            return "";
        }
        return _("text SCRIPT HASH expected (a script name and 16 hexadecimal digits)");
    }
    return _("text SCRIPT HASH or line SCRIPT LINE expected");
}

}  // namespace

TextId textId(std::string_view script, std::string_view text) {
    // FNV-1a: small, and the same on every machine.
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3u;
    return {std::string(script), h};
}

std::string readPagesPath() { return dataPath("read.dat"); }

bool parseReadPages(std::string_view bytes, ReadPages& pages, std::string& error) {
    ReadPages found;
    int number = 0;
    bool headerSeen = false, v1 = false;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = cli::fmt(_("line %d: "), number);
        if (!headerSeen) {
            if (line != kHeader && line != kHeaderV1) {
                error = where + cli::fmt(_("not a file of read pages (it does not begin \"%s\")"),
                                         std::string(kHeader).c_str());
                return false;
            }
            headerSeen = true;
            v1 = line == kHeaderV1;
            continue;
        }
        if (line.empty()) continue;
        if (const std::string wrong = parsePage(line, v1, found); !wrong.empty()) {
            error = where + cli::fmt(_("not a page: %s"), wrong.c_str());
            return false;
        }
    }
    if (!headerSeen) {
        error = _("empty, not a file of read pages");
        return false;
    }
    for (const TextId& p : found.texts()) pages.add(p);
    for (const PageId& p : found.lines()) pages.addLine(p);
    return true;
}

std::string formatReadPages(const ReadPages& pages) {
    std::string out(kHeader);
    out += '\n';
    for (const TextId& p : pages.texts()) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(p.hash));
        out += "text " + p.script + " " + hex + "\n";
    }
    for (const PageId& p : pages.lines())
        out += "line " + p.script + " " + std::to_string(p.line) + "\n";
    return out;
}

namespace {

// The pages the file holds now; false when there is none that reads (missing, damaged, too
// large), with what is wrong in `why` unless it is simply missing.
bool readFile(const std::string& path, ReadPages& pages, std::string& why) {
    if (plat::nothingAt(path)) return false;  // nothing read yet
    std::vector<unsigned char> bytes;
    std::string error;
    if (!plat::readFile(path, plat::limits::kReadPages, bytes, error)) {
        why = error;
        return false;
    }
    if (!parseReadPages({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, pages,
                        error)) {
        why = _("damaged, ") + error;
        return false;
    }
    return true;
}

// Holds the folder's lock while it lives: two games writing read.dat at once take turns.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

}  // namespace

void loadReadPages(ReadPages& pages, const std::string& path, std::vector<std::string>& warnings) {
    removeStaleTemporaries(std::filesystem::path(path).parent_path().string());
    std::string why;
    if (!readFile(path, pages, why) && !why.empty())
        warnings.push_back(path + ": " + why +
                           _("; the pages read before are not known and nothing is skipped"));
}

bool saveReadPages(const ReadPages& pages, const std::string& path, std::string& error) {
    // Another game may have written pages since this one read the file: they are kept.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    FolderLock lock(folder);
    ReadPages all = pages;
    std::string why;
    (void)readFile(path, all, why);
    return writeFileAtomically(path, formatReadPages(all), error);
}

}  // namespace gui
