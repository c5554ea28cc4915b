// SPDX-License-Identifier: MIT
// Messages in the user's language, through gettext: English in the source, translations in
// po/ (po/ja.po), installed as share/locale/LANG/LC_MESSAGES/velmora.mo.
//
//   _("cannot open a sound device")   a message, translated where it is said
//   N_("Start TIME into the song")    a text kept in a table and translated when it is shown
//                                     (the option tables of cli/programs/ are all such texts)
//   cli::fmt(_("cannot read %s: %s"), path.c_str(), why.c_str())
//                                     a message with values, printf's way; a translation may
//                                     take them in its own order (%2$s ... %1$s)
// The English text is the message's one source; po/velmora.pot is made from the code and the
// tables by `cmake --build build --target velmora-pot`.
#pragma once
#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#define _(text) ::gettext(text)
#define N_(text) text

namespace cli {

// The user's language for messages (LANG, LC_ALL, LC_MESSAGES, LANGUAGE), and the program's
// translations: those beside the program when it is installed, the build's own when it runs
// from the build tree. Called by parse().
void initLocale();

// A text of a table, translated; an empty text stays empty (gettext would give the catalogue's
// header).
std::string tr(const std::string& text);

// printf into a string. The message is checked against its values where it is written, and
// msgfmt --check holds every translation to the same conversions.
[[gnu::format(printf, 1, 2)]] inline std::string fmt(const char* text, ...) {
    va_list args;
    va_start(args, text);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, text, args);
    va_end(args);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, text, again);
    va_end(again);
    return out;
}

}  // namespace cli
