#include "engine/clock/elapsed.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock/device_clock.h"
#include "tests/engine/clock/zone.h"

namespace {

TEST(Elapsed, OnlyForwardMovementCounts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double since, now, counted;
    } const cases[] = {
        {1000, 1600, 600}, {1000, 1000, 0}, {1000, 400, 0}, {1000, -5, 0}, {nan, 5, 0}, {5, nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(engine::elapsedSeconds(c.since, c.now), c.counted)
            << c.since << " -> " << c.now;
}

// Readings of the device clock in turn, each with the seconds a cool-down started at 0 with 1000
// seconds must have left after it.
TEST(Cooldown, ABackwardsJumpNeitherShortensNorLengthensTheWait) {
    struct Step {
        double reading, left;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } const cases[] = {
        {"plain", {{400, 600}, {1000, 0}, {5000, 0}}},
        {"set back an hour, then on", {{300, 700}, {-3300, 700}, {-3000, 400}, {-2600, 0}}},
        {"set back before the start", {{100, 900}, {-1e6, 900}, {-1e6 + 900, 0}}},
        {"forward then back", {{2000, 0}, {500, 0}}},
        {"back and forth within the wait", {{500, 500}, {200, 500}, {300, 400}, {700, 0}}},
    };
    for (const Case& c : cases) {
        engine::Cooldown cooldown;
        cooldown.start(0, 1000);
        for (const Step& s : c.steps) {
            EXPECT_DOUBLE_EQ(cooldown.update(s.reading), s.left) << c.what << " at " << s.reading;
            EXPECT_GE(cooldown.remaining(), 0) << c.what;
        }
    }
}

TEST(Cooldown, PaysOnceAndStartsTheNextWait) {
    engine::Cooldown cooldown;
    cooldown.start(0, 1000);
    EXPECT_FALSE(cooldown.claim(999, 2000));
    EXPECT_TRUE(cooldown.claim(1000, 2000));
    EXPECT_FALSE(cooldown.claim(1000, 2000));  // the second tap in the same moment
    // Setting the clock back to before the claim does not make the gift ready again.
    EXPECT_FALSE(cooldown.claim(0, 2000));
    EXPECT_FALSE(cooldown.claim(-50000, 2000));
    EXPECT_DOUBLE_EQ(cooldown.remaining(), 2000);
    EXPECT_TRUE(cooldown.claim(-48000, 11000));
    EXPECT_FALSE(cooldown.ready());
}

TEST(Cooldown, KeptAcrossLaunchesAsReadingAndSecondsLeft) {
    engine::Cooldown first;
    first.start(10000, 5000);
    first.update(14000);  // the store page closes with 1000 s left
    engine::Cooldown resumed(first.lastReading(), first.remaining());
    EXPECT_DOUBLE_EQ(resumed.update(14400), 600);  // opened again 400 s later
    engine::Cooldown rewound(first.lastReading(), first.remaining());
    EXPECT_DOUBLE_EQ(rewound.update(9000), 1000);  // opened after the clock was set back
    // A damaged stored value never gives a negative or endless wait.
    EXPECT_DOUBLE_EQ(engine::Cooldown(0, -30).remaining(), 0);
    EXPECT_DOUBLE_EQ(engine::Cooldown(0, std::numeric_limits<double>::infinity()).remaining(), 0);
}

TEST(Cooldown, CountsRealSecondsAcrossADaylightSavingChange) {
    clock_test::ScopedZone berlin(clock_test::kBerlin);
    std::string error;
    const auto start = *engine::parseLocalIsoTime("2027-03-28T01:30:00", error);
    engine::DeviceClock clock(start, {});
    engine::Cooldown cooldown;
    cooldown.start(clock.now(), 3600);
    clock.advance(3599);
    EXPECT_DOUBLE_EQ(cooldown.update(clock.now()), 1);
    clock.advance(1);
    // The wall shows 03:30 after one real hour: the wait is over, not an hour longer.
    EXPECT_EQ(clock.isoText(), "2027-03-28T03:30:00");
    EXPECT_TRUE(cooldown.claim(clock.now(), 3600));
}

TEST(IsLaterDay, OnlyALaterDayIsANewDay) {
    struct Case {
        const char* stored;
        const char* today;
        bool later;
    } const cases[] = {
        {"2027-03-05", "2027-03-06", true},  {"2027-03-05", "2027-03-05", false},
        {"2027-03-05", "2027-03-04", false}, {"2027-12-31", "2028-01-01", true},
        {"2027-03-05", "2026-12-31", false}, {"", "2027-03-05", true},
        {"yesterday", "2027-03-05", true},   {"2027-3-5", "2027-03-05", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::isLaterDay(c.stored, c.today), c.later) << c.stored << " " << c.today;
}

}  // namespace
