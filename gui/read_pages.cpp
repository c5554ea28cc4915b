// read.dat: where it lives, reading it (all or nothing), writing it atomically.
#include "gui/read_pages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/i18n.h"
#include "gui/atomic_file.h"
#include "gui/user_folders.h"

namespace gui {

namespace {

constexpr std::string_view kHeader = "velmora read pages 1";
// Every page of every script is a few thousand lines at most; far larger is not a read.dat.
constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;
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

}  // namespace

std::string readPagesPath() { return dataPath("read.dat"); }

bool parseReadPages(std::string_view bytes, ReadPages& pages, std::string& error) {
    ReadPages found;
    int number = 0;
    bool headerSeen = false;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = cli::fmt(_("line %d: "), number);
        if (!headerSeen) {
            if (line != kHeader) {
                error = where + cli::fmt(_("not a file of read pages (it does not begin \"%s\")"),
                                         std::string(kHeader).c_str());
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const std::string_view num =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        int n = 0;
        const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
        if (!validScriptName(name) || num.empty() || ec != std::errc() ||
            ptr != num.data() + num.size() || n < 1 || n > kMaxLine) {
            error = where +
                    cli::fmt(_("not SCRIPT LINE (a script name and a line number from 1 to %d)"),
                             kMaxLine);
            return false;
        }
        found.add({std::string(name), n});
    }
    if (!headerSeen) {
        error = _("empty, not a file of read pages");
        return false;
    }
    for (const PageId& p : found.pages()) pages.add(p);
    return true;
}

std::string formatReadPages(const ReadPages& pages) {
    std::string out(kHeader);
    out += '\n';
    for (const PageId& p : pages.pages()) out += p.script + " " + std::to_string(p.line) + "\n";
    return out;
}

namespace {

// The pages the file holds now; false when there is none that reads (missing, damaged, too
// large), with what is wrong in `why` unless it is simply missing.
bool readFile(const std::string& path, ReadPages& pages, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            why = cli::fmt(_("cannot be read (%s)"), ec.message().c_str());
        return false;
    }
    if (!fs::is_regular_file(st)) {
        why = _("not a file");
        return false;
    }
    if (fs::file_size(path, ec) > kMaxFileSize || ec) {
        why = cli::fmt(_("too large to be a file of read pages (over %s bytes)"),
                       std::to_string(kMaxFileSize).c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in) {
        why = _("cannot be read");
        return false;
    }
    std::string error;
    if (!parseReadPages(buffer.str(), pages, error)) {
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
