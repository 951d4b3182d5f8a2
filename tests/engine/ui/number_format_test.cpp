/*
 * Checks the text that formatN0 and format00 produce for whole numbers, fractions and NaN. Whole
 * numbers run through tables of value and wanted text, fractions are checked one by one. The last
 * test passes its own string and watches whether its storage moves.
 */
#include "engine/ui/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(NumberFormatTest, ThousandsSeparatorsWithoutDecimals) {
    // The lowest 64-bit value has no positive counterpart, so code that negates before splitting
    // off digits would overflow on the last row.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {100000, "100,000"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [v, want] : cases)
        EXPECT_EQ(formatN0(v), want) << v;
    EXPECT_EQ(formatN0(1234), "1,234");  // a plain int picks the whole-number form
}

TEST(NumberFormatTest, FractionsRoundHalfAwayFromZero) {
    EXPECT_EQ(formatN0(1234.4), "1,234");
    EXPECT_EQ(formatN0(1234.5), "1,235");
    EXPECT_EQ(formatN0(-2.5), "-3");
    // Rounding to zero drops the sign: "0", not "-0".
    EXPECT_EQ(formatN0(-0.4), "0");
    EXPECT_EQ(formatN0(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(format00(4.6), "05");
}

TEST(NumberFormatTest, AtLeastTwoDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00"}, {5, "05"}, {10, "10"}, {99, "99"}, {123, "123"}, {-5, "-05"}, {-12, "-12"},
    };
    for (const auto& [v, want] : cases)
        EXPECT_EQ(format00(v), want) << v;
}

TEST(NumberFormatTest, ReusesTheCallersBuffer) {
    std::string s;
    // Reserving room first means that an unchanged data pointer proves no reallocation took place.
    s.reserve(32);
    const char* before = s.data();
    formatN0(std::int64_t{9876543}, s);
    EXPECT_EQ(s, "9,876,543");
    format00(std::int64_t{3}, s);
    EXPECT_EQ(s, "03");
    EXPECT_EQ(s.data(), before);
}

}  // namespace
}  // namespace engine
