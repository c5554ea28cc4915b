// SPDX-License-Identifier: MIT
// Reading a place in a song: milliseconds, M:SS(.fff) or H:MM:SS(.fff).
#include "song_time.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace {

// Turns a written time into milliseconds, taking plain digits as they are and splitting other text
// at its colons, then adding up seconds, minutes and hours from the right. Each part must pass the
// digit and length checks before it is converted, so the conversions cannot throw.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<int> parseSongTime(const std::string& text) {
    constexpr std::int64_t kMax = 2147483647;
    if (allDigits(text)) {
        // Ten digits are enough for kMax; 2147483648 gets past this test and is refused by the
        // next.
        if (text.size() > 10) return std::nullopt;
        const std::int64_t ms = std::stoll(text);
        return ms <= kMax ? std::optional<int>(static_cast<int>(ms)) : std::nullopt;
    }
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == ':') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no colon after it. Empty parts are kept, so :30 fails later on its empty
    // minutes.
    parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    // The seconds, with up to three decimals.
    std::string seconds = parts.back(), fraction;
    if (const auto dot = seconds.find('.'); dot != std::string::npos) {
        fraction = seconds.substr(dot + 1);
        seconds.resize(dot);
        if (fraction.empty() || fraction.size() > 3 || !allDigits(fraction)) return std::nullopt;
    }
    if (!allDigits(seconds) || seconds.size() > 2 || std::stoi(seconds) >= 60) return std::nullopt;
    std::int64_t ms = std::stoll(seconds) * 1000;
    // Zeros on the right make the fraction milliseconds: 1:30.25 adds 250, not 25.
    if (!fraction.empty()) ms += std::stoll(fraction + std::string(3 - fraction.size(), '0'));
    const std::string& minutes = parts[parts.size() - 2];
    if (!allDigits(minutes) || minutes.size() > 6) return std::nullopt;
    // Minutes under an hour part are 00 to 59; alone, any number (90:00 is an hour and a half).
    if (parts.size() == 3 && (minutes.size() > 2 || std::stoi(minutes) >= 60)) return std::nullopt;
    ms += std::stoll(minutes) * 60000;
    if (parts.size() == 3) {
        if (!allDigits(parts[0]) || parts[0].size() > 3) return std::nullopt;
        ms += std::stoll(parts[0]) * 3600000;
    }
    // The sum is 64-bit because 999:59:59 passes every check above yet exceeds kMax.
    return ms <= kMax ? std::optional<int>(static_cast<int>(ms)) : std::nullopt;
}
