// SPDX-License-Identifier: MIT
// Printing findings, one line each.
#include "tools/check/finding.h"

namespace check {

std::string shortened(const std::string& utf8, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only first bytes are counted
        // and a cut falls between characters. With maxChars 2, "añb" is cut at offset 3, giving
        // "añ…".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) return utf8.substr(0, i) + "…";
            ++chars;
        }
    }
    return utf8;
}

std::string formatFinding(const Finding& f) {
    std::string s = f.where + ": " + f.what;
    if (!f.text.empty()) s += ": \"" + shortened(f.text, 60) + "\"";
    return s;
}

}  // namespace check
