// SPDX-License-Identifier: MIT
// velmora-midi --from: the ways a place in a song may be written, and what is refused.
#include <gtest/gtest.h>

#include "song_time.h"

// Runs parseSongTime() over a table of texts, pairing each with its milliseconds or with nullopt
// where it must be refused.
TEST(SongTime, MillisecondsAndClockTimes) {
    struct Case {
        const char* text;
        std::optional<int> ms;
    } cases[] = {
        {"0", 0},
        {"90000", 90000},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"1:30", 90000},
        {"0:05", 5000},
        {"1:30.5", 90500},
        {"1:30.25", 90250},
        {"0:00.001", 1},
        {"90:00", 5400000},
        {"1:02:03", 3723000},
        {"1:02:03.5", 3723500},
        {"1:60", std::nullopt},
        {"1:60:00", std::nullopt},
        {"1:5:00", 3900000},
        {"1:30.", std::nullopt},
        {"1:30.1234", std::nullopt},
        {":30", std::nullopt},
        {"1:", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"999:00:00", std::nullopt},
    };
    // "1:02:03.5" is 3600 + 120 + 3 seconds and a half, so 3723500. "2147483648" is one more than
    // a 32-bit int holds, and "999:00:00" comes to 3596400000, also too large.
    for (const Case& c : cases) EXPECT_EQ(parseSongTime(c.text), c.ms) << c.text;
}
