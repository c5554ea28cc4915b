// SPDX-License-Identifier: MIT
// Setting up gettext for a program.
#include "cli/i18n.h"

#include <clocale>
#include <filesystem>
#include <system_error>

#include "velmora_version.h"

namespace cli {

namespace {

// Where the translations are: share/locale seen from the program's folder when the program's
// own translation is there (an installed program) or there is no build tree to look in, else
// the build tree's.
std::string localeDir() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string built = VELMORA_BUILD_LOCALEDIR;
    if (!error) {
        const auto installed = (program.parent_path() / VELMORA_LOCALE_FROM_BIN).lexically_normal();
        if (built.empty() ||
            std::filesystem::exists(installed / "ja" / "LC_MESSAGES" / "velmora.mo", error))
            return installed.string();
    }
    return built;
}

}  // namespace

void initLocale() {
    static bool done = false;
    if (done) return;
    done = true;
    // Messages only: the other categories stay C, as the programs were written for (numbers as
    // C reads and writes them, and SDL's window titles as X tools without a locale read them).
    // The catalogues, ours and the C library's (strerror), come in UTF-8 whatever LC_CTYPE is.
    std::setlocale(LC_MESSAGES, "");
    ::bindtextdomain("velmora", localeDir().c_str());
    ::bind_textdomain_codeset("velmora", "UTF-8");
    ::bind_textdomain_codeset("libc", "UTF-8");
    ::textdomain("velmora");
}

std::string tr(const std::string& text) { return text.empty() ? text : ::gettext(text.c_str()); }

}  // namespace cli
