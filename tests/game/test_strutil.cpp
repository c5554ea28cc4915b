// SPDX-License-Identifier: MIT
// Script numbers: decimal digits only, any number of leading zeros, within 32 bits.
#include <gtest/gtest.h>

#include <string>

#include "game/strutil.h"
#include "platform/error.h"

// Runs StrToInt over two tables, one of texts with their values and one of texts it must refuse
// with a ConvertError. The tables meet at the 32-bit limit: 2147483647 converts and 2147483648
// does not, with or without leading zeros.
TEST(StrToInt, DecimalIntegersWithAnyNumberOfLeadingZeros) {
    struct Case {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"00000000007", 7},  // eleven characters
        {std::string(200, '0') + "42", 42},
        {std::string(30, '0'), 0},
        {"2147483647", 2147483647},
        {"0000000000002147483647", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RefusesWhatIsNotADecimalIntegerOrDoesNotFit) {
    // The last case is 10000000000 behind forty zeros. Wrapped to 32 bits it would be 1410065408,
    // a plausible positive number, so overflow cannot be detected by the sign.
    const std::string cases[] = {
        "",
        "x",
        "-1",
        "+1",
        " 1",
        "1 ",
        "0x10",
        "$10",
        "1.5",
        "2147483648",
        "0002147483648",
        "99999999999999999999999999",
        std::string(100, '9'),
        std::string(40, '0') + "1" + std::string(10, '0'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        try {
            game::StrToInt(text);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "converted";
        } catch (const plat::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
    }
}
