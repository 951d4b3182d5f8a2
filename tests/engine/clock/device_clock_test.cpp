/*
 * Drives a device clock by hand and compares its texts, epoch seconds and countdowns with known
 * local times. The fixture's clock adds the movement of a game-time counter to a start time, so a
 * test moves time by assigning game_, or jumps with set and advance. Local results depend on the
 * process's time zone, which is why a ScopedZone is in place before a time is parsed or shown.
 */
#include "engine/clock/device_clock.h"

#include <gtest/gtest.h>

#include "tests/engine/clock/zone.h"

namespace {

using clock_test::kBerlin;
using clock_test::ScopedZone;

// A scripted clock driven by a game-time counter the test moves, in Berlin's zone.
class ScriptedClock : public ::testing::Test {
  protected:
    // Reads the text in the zone in force at the call. Text that does not parse fails the test and
    // yields 0, so the remaining checks still run.
    std::int64_t at(const char* iso) {
        std::string error;
        const auto t = engine::parseLocalIsoTime(iso, error);
        EXPECT_TRUE(t) << error;
        return t.value_or(0);
    }

    // Declaration order matters: the zone must be in force before clock_'s initialiser parses its
    // start, and game_ must exist before the clock can read it.
    ScopedZone zone_{kBerlin};
    double game_ = 0;
    engine::DeviceClock clock_{at("2027-03-05T16:00:00"), [this] { return game_; }};
};

TEST_F(ScriptedClock, StartsAtItsTimeAndAdvancesWithGameTime) {
    EXPECT_TRUE(clock_.scripted());
    EXPECT_EQ(clock_.isoText(), "2027-03-05T16:00:00");
    game_ = 90.5;
    // 90.5 s is 1 min 30.5 s: now() keeps the half second, while secondsSinceEpoch() drops it.
    EXPECT_DOUBLE_EQ(clock_.now(), static_cast<double>(at("2027-03-05T16:01:30")) + 0.5);
    EXPECT_EQ(clock_.secondsSinceEpoch(), at("2027-03-05T16:01:30"));
    EXPECT_EQ(clock_.local().weekday, 5);
    EXPECT_EQ(clock_.dateText(), "2027-03-05");
    EXPECT_EQ(clock_.galleryStamp(), "2027_3_5_16_1_30");
}

TEST_F(ScriptedClock, SetAndAdvanceMoveItEitherWay) {
    game_ = 10;
    clock_.set(at("2027-12-31T23:59:58"));
    EXPECT_EQ(clock_.isoText(), "2027-12-31T23:59:58");
    game_ = 13;  // game time goes on from the moment set
    // Set at game time 10 and read at 13, so 3 s are added to 23:59:58, crossing into the new
    // year.
    EXPECT_EQ(clock_.isoText(), "2028-01-01T00:00:01");
    EXPECT_EQ(clock_.dateText(), "2028-01-01");
    clock_.advance(-2 * 86400);  // the player sets the device two days back
    EXPECT_EQ(clock_.isoText(), "2027-12-30T00:00:01");
    clock_.advance(3600.25);
    EXPECT_EQ(clock_.isoText(), "2027-12-30T01:00:01");
}

TEST_F(ScriptedClock, CountsDownToMidnightAndToAnHour) {
    EXPECT_DOUBLE_EQ(clock_.secondsUntilMidnight(), 8 * 3600);
    EXPECT_DOUBLE_EQ(clock_.secondsSinceMidnight(), 16 * 3600);
    EXPECT_DOUBLE_EQ(clock_.secondsUntilHour(17), 3600);
    game_ = 0.5;
    EXPECT_DOUBLE_EQ(clock_.secondsUntilHour(17), 3599.5);
    clock_.set(at("2027-03-05T17:00:00"));  // on the hour: the next one is tomorrow's
    EXPECT_DOUBLE_EQ(clock_.secondsUntilHour(17), 86400);
    clock_.set(at("2027-03-05T18:00:00"));
    EXPECT_DOUBLE_EQ(clock_.secondsUntilHour(17), 23 * 3600);
    clock_.set(at("2027-03-05T23:59:59"));
    EXPECT_DOUBLE_EQ(clock_.secondsUntilMidnight(), 1);
    clock_.set(at("2027-03-06T00:00:00"));
    EXPECT_DOUBLE_EQ(clock_.secondsUntilMidnight(), 86400);
    EXPECT_DOUBLE_EQ(clock_.secondsSinceMidnight(), 0);
}

TEST_F(ScriptedClock, DaylightSavingDaysAreShortAndLong) {
    // The spring day has 23 hours, the autumn day 25: the countdowns follow the wall.
    clock_.set(at("2027-03-28T00:00:00"));
    EXPECT_DOUBLE_EQ(clock_.secondsUntilMidnight(), 23 * 3600);
    clock_.set(at("2027-03-27T18:00:00"));
    // The wall shows 23 hours between 18:00 and 17:00 the next day, but 02:00 to 03:00 is skipped
    // that night, leaving 22.
    EXPECT_DOUBLE_EQ(clock_.secondsUntilHour(17), 22 * 3600);
    clock_.set(at("2027-10-31T00:00:00"));
    EXPECT_DOUBLE_EQ(clock_.secondsUntilMidnight(), 25 * 3600);
    clock_.set(at("2027-10-31T12:00:00"));
    // The hour from 02:00 is lived twice on this day, so noon comes 13 hours after midnight.
    EXPECT_DOUBLE_EQ(clock_.secondsSinceMidnight(), 13 * 3600);
}

TEST_F(ScriptedClock, CountdownsStayPositiveWhenTheClockGoesBack) {
    clock_.set(at("2027-03-05T23:59:30"));
    const double before = clock_.secondsUntilMidnight();
    clock_.advance(-6 * 3600);
    const double after = clock_.secondsUntilMidnight();
    EXPECT_DOUBLE_EQ(before, 30);
    EXPECT_DOUBLE_EQ(after, 6 * 3600 + 30);
    // The steps add up, each starting where the last one left the clock. The upper bound is 25
    // hours because the autumn day is that long.
    for (const double step : {-86400.0 * 400, -0.25, 7 * 3600.0, -1.0}) {
        clock_.advance(step);
        EXPECT_GT(clock_.secondsUntilMidnight(), 0) << clock_.isoText();
        EXPECT_LE(clock_.secondsUntilMidnight(), 25 * 3600) << clock_.isoText();
        EXPECT_GE(clock_.secondsSinceMidnight(), 0) << clock_.isoText();
    }
}

TEST(DeviceClock, DefaultStartIsAFixedLocalFridayAfternoon) {
    ScopedZone berlin(kBerlin);
    engine::DeviceClock clock(engine::DeviceClock::defaultStart(), {});
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:00:00");
    // Without game time it stands still until moved.
    clock.advance(5);
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:00:05");
}

TEST(DeviceClock, ASystemClockBecomesScriptedWhenSet) {
    ScopedZone utc("UTC0");
    double game = 100;
    engine::DeviceClock clock;
    clock.setGameSeconds([&game] { return game; });
    EXPECT_FALSE(clock.scripted());
    // This is 16:00:00 UTC on 2027-03-05, tied to game time 100, so a counter at 160 reads one
    // minute later.
    clock.set(1804262400);
    EXPECT_TRUE(clock.scripted());
    game = 160;
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:01:00");
    // A new source of game time takes over without a jump.
    double other = 0;
    // The new counter starts at 0 while the old one stands at 160. The clock has to rebase on the
    // switch, or it would fall back by 160 s.
    clock.setGameSeconds([&other] { return other; });
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:01:00");
    other = 1;
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:01:01");
}

}  // namespace
