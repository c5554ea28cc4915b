// SPDX-License-Identifier: MIT
// Byte-string helpers in the manner of the game's scripts: positions count bytes from 1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Position (from 1) of the first occurrence of `sub` in `s`, 0 when absent.
inline int Pos(std::string_view sub, std::string_view s) {
    auto p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// `count` bytes from position `index` (from 1); clipped to the string.
inline std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || index > static_cast<int>(s.size())) return "";
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

// Removes `count` bytes from position `index` (from 1); clipped to the string.
inline void Delete(std::string& s, int index, int count) {
    if (index < 1 || count <= 0 || index > static_cast<int>(s.size())) return;
    s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

inline std::string IntToStr(std::int64_t v) { return std::to_string(v); }

// A decimal integer made only of the digits 0 to 9 that fits 32 bits; anything else throws
// plat::ConvertError ("'x' is not a valid integer value").
std::int32_t StrToInt(std::string_view s);

}  // namespace game
