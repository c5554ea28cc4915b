// read.dat: where it lives, reading it (all or nothing), writing it atomically.
#include "gui/read_pages.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!headerSeen) {
            if (line != kHeader) {
                error = where + "not a file of read pages (it does not begin \"" +
                        std::string(kHeader) + "\")";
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
            error = where + "not SCRIPT LINE (a script name and a line number from 1 to " +
                    std::to_string(kMaxLine) + ")";
            return false;
        }
        found.add({std::string(name), n});
    }
    if (!headerSeen) {
        error = "empty, not a file of read pages";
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

void loadReadPages(ReadPages& pages, const std::string& path, std::vector<std::string>& warnings) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return;
    const std::string ignored = "; the pages read before are not known and nothing is skipped";
    if (!fs::is_regular_file(st)) {
        warnings.push_back(path + ": not a file" + ignored);
        return;
    }
    if (fs::file_size(path, ec) > kMaxFileSize || ec) {
        warnings.push_back(path + ": too large to be a file of read pages" + ignored);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in) {
        warnings.push_back(path + ": cannot be read" + ignored);
        return;
    }
    std::string error;
    if (!parseReadPages(buffer.str(), pages, error))
        warnings.push_back(path + ": damaged, " + error + ignored);
}

bool saveReadPages(const ReadPages& pages, const std::string& path, std::string& error) {
    return writeFileAtomically(path, formatReadPages(pages), error);
}

}  // namespace gui
