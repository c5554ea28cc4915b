// SPDX-License-Identifier: MIT
// The desktop's Japanese Gothic face, found through fontconfig.
#include <fontconfig/fontconfig.h>

#include "cli/i18n.h"
#include "platform/error.h"
#include "platform/text_system.h"

namespace plat {

// Tries the families in order and returns the file of the first match that has Japanese glyphs.
// familyOut may be null and is written only on success; when no family passes, plat::Error is
// thrown.
std::string findFontFile(FontStyle style, std::string* familyOut) {
    FcInit();
    // IPA P Gothic is the proportional Gothic face with Japanese glyphs; check what fontconfig
    // returns, since an unknown family silently matches a face without them.
    static const char* kFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
    for (const char* want : kFamilies) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(want));
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        // The weight only steers the match towards a bold face; the result may still be a regular
        // one.
        if (style == FontStyle::Bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
        // Both substitutions must come before FcFontMatch, which expects a pattern already
        // completed by the configuration and the defaults.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        if (!match) continue;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* cs = nullptr;
        std::string path;
        // The test is on a hiragana letter and a kanji, not on the family name, so a substitute
        // with another name is accepted if it has both.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x3042) &&
            FcCharSetHasChar(cs, 0x6F22)) {
            // The strings belong to match, so they are copied before it is destroyed. A path still
            // empty afterwards means this family was rejected and the next one is tried.
            path = reinterpret_cast<const char*>(file);
            if (familyOut) *familyOut = reinterpret_cast<const char*>(family);
        }
        FcPatternDestroy(match);
        if (!path.empty()) return path;
    }
    std::string tried;
    for (const char* family : kFamilies) tried += (tried.empty() ? "" : ", ") + std::string(family);
    throw Error(cli::fmt(_("No Japanese Gothic font found (fontconfig has none of %s). Install "
                           "one, for example on Debian or Ubuntu: sudo apt-get install "
                           "fonts-ipafont-gothic"),
                         tried.c_str()));
}

}  // namespace plat
