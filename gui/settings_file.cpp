// SPDX-License-Identifier: MIT
// settings.ini: where it lives, reading it with a warning for each thing wrong, writing it
// atomically.
#include "gui/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/i18n.h"
#include "gui/atomic_file.h"
#include "gui/settings.h"
#include "gui/user_folders.h"
#include "platform/files.h"

namespace gui {

namespace {

std::string trim(const std::string& s) {
    const char* blanks = " \t\r";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Text a person wrote: no NUL or other control bytes but tab and line ends, and valid UTF-8.
bool looksLikeText(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > bytes.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

// One line of the file as read: a setting's key and value, its trailing comment (from a # after
// a blank), or nothing to read (blank, a comment, or what is wrong with it in `problem`).
struct Line {
    bool setting = false;  // KEY = VALUE, whatever the key
    std::string key, value, comment, problem;
};

Line parseLine(const std::string& raw) {
    Line l;
    if (!looksLikeText(raw)) {
        l.problem = _("damaged, not text");
        return l;
    }
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') return l;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
            l.comment = line.substr(i);
            line = trim(line.substr(0, i));
            break;
        }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
        l.problem = cli::fmt(_("not KEY = VALUE: \"%s\""), line.c_str());
        return l;
    }
    l.setting = true;
    l.key = trim(line.substr(0, eq));
    l.value = trim(line.substr(eq + 1));
    return l;
}

// The file's bytes, or false with `why` when there is a file that cannot be read as settings
// (a missing file is empty and fine).
bool readWhole(const std::string& path, std::string& bytes, std::string& why) {
    if (plat::nothingAt(path)) return true;
    std::vector<unsigned char> data;
    if (!plat::readFile(path, plat::limits::kSettings, data, why)) return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> out;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    return out;
}

}  // namespace

std::string settingsPath() { return configPath("settings.ini"); }

void loadSettings(Settings& settings, const std::string& path, std::vector<std::string>& warnings) {
    removeStaleTemporaries(std::filesystem::path(path).parent_path().string());
    std::string bytes, why;
    if (!readWhole(path, bytes, why)) {
        warnings.push_back(path + ": " + why + _("; the defaults are used"));
        return;
    }
    std::vector<std::string> seen;
    int number = 0;
    for (const std::string& raw : splitLines(bytes)) {
        const std::string where = path + ":" + std::to_string(++number) + ": ";
        const Line line = parseLine(raw);
        if (!line.problem.empty()) {
            warnings.push_back(where + line.problem + _("; skipped"));
            continue;
        }
        if (!line.setting) continue;
        if (!Settings::rule(line.key)) {
            warnings.push_back(where + cli::fmt(_("unknown setting \"%s\""), line.key.c_str()) +
                               _("; skipped"));
            continue;
        }
        for (const std::string& k : seen)
            if (k == line.key)
                warnings.push_back(where +
                                   cli::fmt(_("%s is set again; this value counts"), line.key.c_str()));
        seen.push_back(line.key);
        std::string message;
        if (!settings.set(line.key, line.value, message))
            warnings.push_back(where + message +
                               cli::fmt(_("; the default %s is kept"),
                                        Settings().text(line.key).c_str()));
        else if (!message.empty())
            warnings.push_back(where + message);
    }
}

bool saveSettings(const Settings& settings, const std::string& path, std::string& error) {
    // The file as it stands is written again line by line: comments, lines it could not read
    // and unknown settings stay as the player wrote them, a setting whose value could not be
    // read keeps its line while the game holds its default, and a changed value takes its line's
    // place. A file that cannot be read at all is not written over.
    std::string bytes, why;
    if (!readWhole(path, bytes, why)) {
        error = path + ": " + why + _("; not written over");
        return false;
    }
    const Settings defaults;
    std::ostringstream text;
    std::vector<std::string> written;
    const std::vector<std::string> lines = splitLines(bytes);
    if (lines.empty())
        text << "# Velmora's settings, written by the game; see README.md for each one.\n";
    // A setting given twice counts by its last line, so that is the one written anew.
    std::vector<Line> parsed;
    for (const std::string& raw : lines) parsed.push_back(parseLine(raw));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& raw = lines[i];
        const Line& line = parsed[i];
        const SettingRule* rule = line.problem.empty() ? Settings::rule(line.key) : nullptr;
        bool later = false;
        for (std::size_t j = i + 1; j < parsed.size() && rule; ++j)
            later = later || (parsed[j].problem.empty() && parsed[j].key == line.key);
        if (!rule || later) {
            text << raw << "\n";
            continue;
        }
        written.push_back(line.key);
        Settings probe;
        std::string message;
        const bool readable = probe.set(line.key, line.value, message);
        const std::string now = settings.text(line.key);
        if ((readable && probe.text(line.key) == now) ||
            (!readable && now == defaults.text(line.key))) {
            text << raw << "\n";
            continue;
        }
        text << line.key << " = " << now << (line.comment.empty() ? "" : " " + line.comment)
             << "\n";
    }
    for (const SettingRule& s : Settings::table())
        if (std::find(written.begin(), written.end(), s.key) == written.end())
            text << s.key << " = " << settings.text(s.key) << "\n";
    return writeFileAtomically(path, text.str(), error);
}

}  // namespace gui
