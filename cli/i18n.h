// Messages in the user's language, through gettext: English in the source, translations in
// po/ (po/ja.po), installed as share/locale/LANG/LC_MESSAGES/velmora.mo.
//
//   _("cannot open a sound device")   a message, translated where it is said
//   N_("Start TIME into the song")    a text kept in a table and translated when it is shown
//                                     (the option tables of cli/programs/ are all such texts)
// The English text is the message's one source; po/velmora.pot is made from the code and the
// tables by `cmake --build build --target velmora-pot`.
#pragma once
#include <libintl.h>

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

}  // namespace cli
