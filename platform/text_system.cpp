// SPDX-License-Identifier: MIT
// The desktop's CP932 conversion, with iconv ("CP932": plain SHIFT_JIS rejects characters the
// scripts use). The face's file is font_file.cpp's.
#include "platform/text_system.h"

#include <iconv.h>

#include <cerrno>

#include "cli/i18n.h"
#include "platform/error.h"

namespace plat {

std::string convertText(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Error(cli::fmt(_("iconv cannot convert %s to %s"), from, to));
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (!lenient) {
            iconv_close(cd);
            throw Error(cli::fmt(_("text cannot be converted to %s"), to));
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

}  // namespace plat
