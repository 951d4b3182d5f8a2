/*
 * Checks the conversion between local wall-clock text and UTC seconds in both directions. Each
 * test sets the process's time zone through ScopedZone where the result depends on it, then parses
 * text with parseLocalIsoTime or breaks seconds down with toLocal. The zone must be in place
 * before a conversion runs, because the same text gives different seconds under another zone.
 */
#include "engine/clock/local_time.h"

#include <gtest/gtest.h>

#include "tests/engine/clock/zone.h"

namespace {

using clock_test::kBerlin;
using clock_test::ScopedZone;

// 2027-03-05T16:00:00 UTC.
constexpr std::int64_t kFridayFourPmUtc = 1804262400;

TEST(LocalTime, ReadsIsoTimeAsLocalTime) {
    std::string error;
    {
        // The inner block puts the process's own TZ back before the Berlin guard saves it, so the
        // two zones never nest.
        ScopedZone utc("UTC0");
        EXPECT_EQ(engine::parseLocalIsoTime("2027-03-05T16:00:00", error), kFridayFourPmUtc);
        // 2028 is a leap year, so 29 February is a real day; the rejection test uses the same day
        // in 2027.
        EXPECT_EQ(engine::parseLocalIsoTime("2028-02-29T00:00:00", error).has_value(), true)
            << error;
    }
    ScopedZone berlin(kBerlin);
    // One hour ahead of UTC in winter, two in summer.
    EXPECT_EQ(engine::parseLocalIsoTime("2027-03-05T16:00:00", error), kFridayFourPmUtc - 3600);
    EXPECT_EQ(engine::parseLocalIsoTime("2027-07-05T16:00:00", error).value() -
                  engine::parseLocalIsoTime("2027-07-05T14:00:00", error).value(),
              7200);
}

// The cases run from wrong shape, through non-digits in the right shape, to numbers out of range.
// "2027-3-05T16:00:000" has the right 19 characters, so length alone cannot reject it.
TEST(LocalTime, RejectsAnythingButTheOneForm) {
    struct Case {
        const char* text;
        const char* says;
    } const cases[] = {
        {"", "expected e.g."},
        {"2027-03-05", "expected e.g."},
        {"2027-03-05 16:00:00", "expected e.g."},
        {"2027-03-05T16:00:00Z", "expected e.g."},
        {"2027-03-05T16:00", "expected e.g."},
        {"2027-3-05T16:00:000", "expected e.g."},
        {"+027-03-05T16:00:00", "only digits"},
        {"2027-0x-05T16:00:00", "only digits"},
        {"1969-12-31T23:59:59", "year before 1970"},
        {"2027-13-05T16:00:00", "month 13"},
        {"2027-00-05T16:00:00", "month 0"},
        {"2027-02-29T16:00:00", "day 29 of month 2"},
        {"2027-04-31T16:00:00", "day 31 of month 4"},
        {"2027-03-00T16:00:00", "day 0"},
        {"2027-03-05T24:00:00", "hour 24"},
        {"2027-03-05T16:60:00", "minute 60"},
        {"2027-03-05T16:00:60", "second 60"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the searches
        // below.
        std::string error;
        EXPECT_FALSE(engine::parseLocalIsoTime(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        EXPECT_NE(error.find("YYYY-MM-DDTHH:MM:SS"), std::string::npos) << error;
    }
}

TEST(LocalTime, BreaksDownWithWeekdayAndFormatsEachForm) {
    ScopedZone berlin(kBerlin);
    const engine::LocalDateTime l = engine::toLocal(kFridayFourPmUtc);
    EXPECT_EQ(l.year, 2027);
    EXPECT_EQ(l.month, 3);
    EXPECT_EQ(l.day, 5);
    EXPECT_EQ(l.hour, 17);
    EXPECT_EQ(l.minute, 0);
    EXPECT_EQ(l.second, 0);
    EXPECT_EQ(l.weekday, 5);  // Friday
    EXPECT_FALSE(l.daylightSaving);
    EXPECT_EQ(engine::localDateText(l), "2027-03-05");
    EXPECT_EQ(engine::localIsoText(l), "2027-03-05T17:00:00");

    std::string error;
    const auto photo = engine::parseLocalIsoTime("2024-03-05T09:07:03", error);
    ASSERT_TRUE(photo);
    // The stamp drops leading zeros, so 03-05 09:07:03 becomes 3_5_9_7_3, while the ISO text of
    // the same instant keeps them.
    EXPECT_EQ(engine::galleryStampText(engine::toLocal(*photo)), "2024_3_5_9_7_3");
    EXPECT_EQ(engine::localIsoText(engine::toLocal(*photo)), "2024-03-05T09:07:03");
}

TEST(LocalTime, DaylightSavingNightsReadAsTheZoneSays) {
    ScopedZone berlin(kBerlin);
    std::string error;
    // 01:59:59 CET is 00:59:59 UTC and 03:00:00 CEST is 01:00:00 UTC, one second later.
    const auto before = *engine::parseLocalIsoTime("2027-03-28T01:59:59", error);
    const auto after = *engine::parseLocalIsoTime("2027-03-28T03:00:00", error);
    EXPECT_EQ(after - before, 1);  // 02:00 to 02:59 do not exist that night
    EXPECT_TRUE(engine::toLocal(after).daylightSaving);
    EXPECT_EQ(engine::toLocal(before + 1).hour, 3);

    // The autumn night has 02:00 to 02:59 twice; an hour after 01:30 is 02:30 summer time.
    const auto autumn = *engine::parseLocalIsoTime("2027-10-31T01:30:00", error);
    // The start is 01:30 CEST, or 23:30 UTC. One hour on is 02:30 CEST, two is 02:30 CET, and
    // three is 03:30 CET.
    EXPECT_EQ(engine::toLocal(autumn + 3600).hour, 2);
    EXPECT_EQ(engine::toLocal(autumn + 7200).hour, 2);
    EXPECT_EQ(engine::toLocal(autumn + 3 * 3600).hour, 3);
}

}  // namespace
