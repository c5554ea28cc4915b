// The desktop's side of text: CP932 conversion with iconv ("CP932": plain SHIFT_JIS rejects
// characters the scripts use) and the Japanese Gothic face found through fontconfig.
#include "platform/text_system.h"

#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>

#include "platform/error.h"

namespace plat {

std::string convertText(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Error(std::string("iconv cannot convert ") + from + " to " + to);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (!lenient) {
            iconv_close(cd);
            throw Error("text cannot be converted to " + std::string(to));
        }
        if (errno == E2BIG) break;
        // EILSEQ or EINVAL (cut short): skip one byte and go on.
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

std::string findFontFile(FontStyle style, std::string* familyOut) {
    FcInit();
    // IPA P Gothic is the proportional Gothic face with Japanese glyphs; check what fontconfig
    // returns, since an unknown family silently matches a face without them.
    static const char* kFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
    for (const char* want : kFamilies) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(want));
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        if (style == FontStyle::Bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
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
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x3042) &&
            FcCharSetHasChar(cs, 0x6F22)) {
            path = reinterpret_cast<const char*>(file);
            if (familyOut) *familyOut = reinterpret_cast<const char*>(family);
        }
        FcPatternDestroy(match);
        if (!path.empty()) return path;
    }
    std::string tried;
    for (const char* family : kFamilies) tried += (tried.empty() ? "" : ", ") + std::string(family);
    throw Error("No Japanese Gothic font found (fontconfig has none of " + tried +
                "). Install one, for example on Debian or Ubuntu: sudo apt-get install "
                "fonts-ipafont-gothic");
}

}  // namespace plat
