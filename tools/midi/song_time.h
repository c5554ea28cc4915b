// SPDX-License-Identifier: MIT
// A place in a song as a user writes it: milliseconds ("90000"), or minutes and seconds
// ("1:30", "1:30.250"), or hours, minutes and seconds ("1:02:03"), as players show times.
#pragma once
#include <optional>
#include <string>

// The time in milliseconds; nothing for text that is not such a time, or past 2^31 - 1 ms.
std::optional<int> parseSongTime(const std::string& text);
