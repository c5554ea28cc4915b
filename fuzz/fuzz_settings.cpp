// Fuzz target: settings.ini. Whatever the bytes, reading gives values of every setting with a
// warning naming the file for each thing wrong; writing the file again keeps what was read, and
// reading it back gives the same values.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/target.h"
#include "gui/settings.h"
#include "gui/settings_file.h"

namespace {

// The folder the file is written in, removed when the run ends.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_settings." + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string valuesOf(const gui::Settings& s) {
    std::string out;
    for (const gui::SettingRule& r : gui::Settings::table()) out += r.key + "=" + s.text(r.key) + ";";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const Folder dir;
    const std::string path = (dir.path / "settings.ini").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    gui::Settings s;
    std::vector<std::string> warnings;
    gui::loadSettings(s, path, warnings);
    for (const std::string& w : warnings)
        fuzzing::require(w.rfind(path, 0) == 0 ? "" : "a warning that does not name the file: " + w);
    const std::string read = valuesOf(s);

    std::string error;
    fuzzing::require(gui::saveSettings(s, path, error) ? "" : "the file could not be written: " + error);
    gui::Settings back;
    warnings.clear();
    gui::loadSettings(back, path, warnings);
    fuzzing::require(valuesOf(back) == read ? "" : "written again, it reads otherwise");
    return 0;
}
