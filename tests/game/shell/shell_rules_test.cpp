/*
 * Checks plain rules: cutting and checking names, age from a birth date, the shape of an email
 * address, and local time arithmetic. No world or store is needed, as each test passes values in
 * and compares what comes back. The age rule takes the current time as an argument, so its results
 * do not depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include "game/shell/birth_date.h"
#include "game/shell/email_check.h"
#include "game/shell/local_time.h"
#include "game/shell/name_rules.h"

namespace zoomaloo {
namespace {

TEST(NameRules, TheIconCutsLongNamesByCharacters) {
    EXPECT_EQ(cutName("Hoofling", 6), "Hoofli...");
    EXPECT_EQ(cutName("Hoof", 6), "Hoof");
    // Length is counted in characters, not bytes: in UTF-8 the six characters kept here take 8
    // bytes.
    EXPECT_EQ(cutName("ZoéZoéZoé", 6), "ZoéZoé...") << "never inside a character";
    EXPECT_EQ(cutName("ЁжикЁжик", 6), "ЁжикЁж...");
}

TEST(NameRules, RefusesSpacesEmptyAndShortNames) {
    struct Case {
        const char* name;
        NameCheck check;
    };
    // Three characters is the least accepted, again not bytes: Éé is 4 bytes long but still too
    // short. Blank and empty names report Invalid rather than TooShort.
    const Case cases[] = {{"ab", NameCheck::TooShort},    {"a b", NameCheck::Invalid},
                          {"", NameCheck::Invalid},       {"   ", NameCheck::Invalid},
                          {"\t\t\t", NameCheck::Invalid}, {"Zoe", NameCheck::Ok},
                          {"Éé", NameCheck::TooShort},    {"Élan", NameCheck::Ok}};
    for (const Case& c : cases)
        EXPECT_EQ(checkPlayerName(c.name), c.check) << c.name;
}

TEST(BirthDate, AgeInWholeYearsAndImpossibleOrFutureDatesRefused) {
    const LocalTime now = *LocalTime::fromCivil(2027, 3, 5, 16);
    // Ten years and two days ago.
    EXPECT_EQ(ageFromBirthDate(2017, 3, 3, now), 10);
    EXPECT_EQ(ageFromBirthDate(2027, 3, 5, now), 0) << "born today";
    EXPECT_FALSE(ageFromBirthDate(2019, 2, 31, now)) << "31 February";
    EXPECT_FALSE(ageFromBirthDate(2023, 2, 29, now)) << "not a leap year";
    EXPECT_TRUE(ageFromBirthDate(2024, 2, 29, now));
    EXPECT_FALSE(ageFromBirthDate(2027, 3, 6, now)) << "tomorrow: no negative age";
}

TEST(EmailCheck, OrdinaryAddressesInAnyCasePassAndSpacesFail) {
    for (const char* ok : {"zoe@example.com", "ZOE@EXAMPLE.COM", "first.last+tag@sub.example.org",
                           "o'neil@mail.example.ie"})
        EXPECT_TRUE(isEmailAddress(ok)) << ok;
    for (const char* bad :
         {"zoe @example.com", "zoe@example .com", " zoe@example.com", "zoe", "zoe@", "@example.com",
          "zoe@example", "zoe@-example.com", "zoe@@example.com", ""})
        EXPECT_FALSE(isEmailAddress(bad)) << bad;
}

TEST(LocalTime, DatesTicksAndMidnight) {
    const LocalTime t = *LocalTime::parse("2027-03-05T23:59:30");
    EXPECT_EQ(t.dateText(), "2027-03-05");
    // 23 * 3600 + 59 * 60 + 30 = 86370.
    EXPECT_EQ(t.secondsOfDay(), 86370);
    EXPECT_EQ(t.midnight().secondsOfDay(), 0);
    EXPECT_EQ(LocalTime::fromBinaryTicks(t.binaryTicks()).seconds, t.seconds);
    // 0001-01-01 is tick 0.
    EXPECT_EQ(LocalTime::fromCivil(1, 1, 1)->binaryTicks(), 0);
    EXPECT_FALSE(LocalTime::parse("2027-02-30T10:00:00"));
    EXPECT_FALSE(LocalTime::parse("yesterday"));
    // One hour before 1970 begins. Day and time of day must round down here, giving 23 * 3600 =
    // 82800 and not a negative remainder.
    const LocalTime before = *LocalTime::parse("1969-12-31T23:00:00");
    EXPECT_EQ(before.dateText(), "1969-12-31");
    EXPECT_EQ(before.secondsOfDay(), 82800);
}

}  // namespace
}  // namespace zoomaloo
