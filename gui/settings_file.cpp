// settings.ini: where it lives, reading it with a warning for each thing wrong, writing it
// atomically.
#include "gui/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/atomic_file.h"
#include "gui/settings.h"
#include "gui/user_folders.h"

namespace gui {

namespace {

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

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

std::string describeErrno() { return std::strerror(errno); }

}  // namespace

std::string settingsPath() { return configPath("settings.ini"); }

void loadSettings(Settings& settings, const std::string& path, std::vector<std::string>& warnings) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return;
    const std::string usingDefaults = "; the defaults are used";
    if (!fs::is_regular_file(st)) {
        warnings.push_back(path + ": not a file" + usingDefaults);
        return;
    }
    if (fs::file_size(path, ec) > kMaxFileSize || ec) {
        warnings.push_back(path + ": too large to be a settings file" + usingDefaults);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in) {
        warnings.push_back(path + ": cannot be read (" + describeErrno() + ")" + usingDefaults);
        return;
    }
    const std::string bytes = buffer.str();
    if (!looksLikeText(bytes)) {
        warnings.push_back(path + ": damaged, not a text file of settings" + usingDefaults);
        return;
    }

    std::istringstream lines(bytes);
    std::string line;
    std::vector<std::string> seen;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warnings.push_back(where + "not KEY = VALUE: \"" + line + "\"; skipped");
            continue;
        }
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (!Settings::rule(key)) {
            warnings.push_back(where + "unknown setting \"" + key + "\"; skipped");
            continue;
        }
        for (const std::string& k : seen)
            if (k == key) warnings.push_back(where + key + " is set again; this value counts");
        seen.push_back(key);
        std::string message;
        if (!settings.set(key, value, message))
            warnings.push_back(where + message + "; the default " + Settings().text(key) +
                               " is kept");
        else if (!message.empty())
            warnings.push_back(where + message);
    }
}

bool saveSettings(const Settings& settings, const std::string& path, std::string& error) {
    std::ostringstream text;
    text << "# Velmora's settings, written by the game; see README.md for each one.\n";
    for (const SettingRule& s : Settings::table())
        text << s.key << " = " << settings.text(s.key) << "\n";
    return writeFileAtomically(path, text.str(), error);
}

}  // namespace gui
