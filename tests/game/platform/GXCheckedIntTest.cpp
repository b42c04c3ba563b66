/*
 * Checks how gxCheckedInt turns a double into an int: fractions are cut toward zero, values beyond
 * the range become its nearest end, and NaN becomes 0. Just the last two leave a log line, which
 * carries the caller's tag.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/platform/GXCheckedInt.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(GXCheckedIntTest, RealsOutsideTheIntRangeGiveItsNearestEndAndOneLogLine) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int expected;
        const char* logged;  // "" for none
    };
    // 2147483647.9 is above INT_MAX but still truncates to it, so it passes silently, while
    // 2147483648.0 is clamped and logged.
    const Case cases[] = {
        {0.0, 0, ""},
        {-0.9, 0, ""},
        {12.99, 12, ""},
        {-12.99, -12, ""},
        {2147483647.9, INT_MAX, ""},
        {-2147483648.9, INT_MIN, ""},
        {2147483648.0, INT_MAX, "D/GXUtils: test: 2.14748e+09 is beyond the integer range; read as 2147483647"},
        {-2147483649.0, INT_MIN, "D/GXUtils: test: -2.14748e+09 is beyond the integer range; read as -2147483648"},
        {1e30, INT_MAX, "D/GXUtils: test: 1e+30 is beyond the integer range; read as 2147483647"},
        {-inf, INT_MIN, "D/GXUtils: test: -inf is beyond the integer range; read as -2147483648"},
        {std::nan(""), 0, "D/GXUtils: test: nan is not a number; read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        // Opened anew for each case so that its lines belong to that case alone.
        testing_support::LogCapture log;
        EXPECT_EQ(gxCheckedInt("test", c.value), c.expected);
        if (*c.logged) {
            // Fatal, because the next line indexes the first entry.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], c.logged);
        } else {
            // The streamed text is evaluated just when the check fails, and then a first line
            // exists.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
    }
}

}  // namespace
