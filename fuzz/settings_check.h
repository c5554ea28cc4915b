// SPDX-License-Identifier: MIT
// settings.ini from arbitrary bytes: reading gives values of every setting with a warning naming
// the file for each thing wrong; writing the file again keeps what was read, and reading it back
// gives the same values. Shared by the fuzz target and the replay of its findings in tests/faults.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "gui/settings.h"
#include "gui/settings_file.h"

namespace fuzzing {

namespace detail {

// The folder the file is written in, removed when the run ends.
struct SettingsFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_settings." + std::to_string(::getpid()));
    SettingsFolder() { std::filesystem::create_directories(path); }
    ~SettingsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline std::string valuesOf(const gui::Settings& s) {
    std::string out;
    for (const gui::SettingRule& r : gui::Settings::table()) out += r.key + "=" + s.text(r.key) + ";";
    return out;
}

}  // namespace detail

// What is wrong, or an empty string.
inline std::string checkSettings(std::span<const unsigned char> data) {
    static const detail::SettingsFolder dir;
    const std::string path = (dir.path / "settings.ini").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));

    gui::Settings s;
    std::vector<std::string> warnings;
    gui::loadSettings(s, path, warnings);
    for (const std::string& w : warnings)
        if (w.rfind(path, 0) != 0) return "a warning that does not name the file: " + w;
    const std::string read = detail::valuesOf(s);

    std::string error;
    if (!gui::saveSettings(s, path, error)) return "the file could not be written: " + error;
    gui::Settings back;
    warnings.clear();
    gui::loadSettings(back, path, warnings);
    return detail::valuesOf(back) == read ? "" : "written again, it reads otherwise";
}

}  // namespace fuzzing
