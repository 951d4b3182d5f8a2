// --clock and the script's clock commands in a whole run: the world's device clock starts where
// told, follows the run's game time and moves when a script moves it; bad time text ends the
// run with exit code 2.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/session.h"
#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "tests/app/support/headless_game_run.h"
#include "tests/engine/clock/zone.h"

namespace {

namespace fs = std::filesystem;

// Gives a test a fixed time zone and its own game folder. Tests either step a Session in this
// process, with headlessDemo's options, or run the binary through game_.
class DeviceClockRun : public ::testing::Test {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }

    // In-process sessions use the same data folder as the binary's runs.
    app::Options headlessDemo() const {
        app::Options o;
        o.headless = true;
        o.demo = true;
        o.logLevel = spdlog::level::err;
        o.dataDir = dir() / "data";
        return o;
    }
    const fs::path& dir() const { return game_.dir(); }

    // Declared before game_, so it is constructed first and destroyed last: the zone covers the
    // whole life of game_. Keep this order.
    clock_test::ScopedZone zone_{clock_test::kBerlin};
    zoo_test::HeadlessGameRun game_{"clock_" + zoo_test::currentTestName()};
};

TEST_F(DeviceClockRun, OptionReadsALocalTimeAndRefusesBadText) {
    std::vector<const char*> args{"zoomaloo", "--clock", "2027-03-05T16:00:00"};
    app::Options o;
    ASSERT_FALSE(app::parseCommandLine(static_cast<int>(args.size()), args.data(), o).exitCode);
    std::string error;
    // The expected value comes from the same parser under the same zone, so no epoch number has to
    // be written here.
    EXPECT_EQ(o.clockStart, engine::parseLocalIsoTime("2027-03-05T16:00:00", error));

    // Among these are a day that February lacks, a time without a date and a time with a zone
    // offset, which is refused because the option takes local time.
    for (const char* bad : {"2027-02-30T16:00:00", "16:00", "2027-03-05T16:00:00+01:00", ""}) {
        std::vector<const char*> badArgs{"zoomaloo", "--clock", bad};
        app::Options b;
        const auto r = app::parseCommandLine(3, badArgs.data(), b);
        ASSERT_TRUE(r.exitCode) << bad;
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_NE(r.message.find("--clock"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("YYYY-MM-DDTHH:MM:SS"), std::string::npos) << r.message;
    }
}

TEST_F(DeviceClockRun, HeadlessClockFollowsGameTimeAndTheScript) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the session reads it.
    std::ofstream(dir() / "moves.txt") << "1 clock advance 3600\n"
                                          "2 clock set 2027-12-31T23:59:59\n";
    app::Options o = headlessDemo();
    o.script = dir() / "moves.txt";
    o.record = dir() / "rec.txt";
    o.until = 3.0;
    app::Session s(o);
    ASSERT_EQ(s.start(), 0);
    const auto& clock = engine::service<engine::DeviceClock>(s.world());
    EXPECT_TRUE(clock.scripted());
    EXPECT_EQ(clock.isoText(), "2027-03-05T16:00:00");  // the fixed default
    // Stops at 0.9 s, before the script's advance at 1 s, so the clock has moved by game time
    // alone when it is compared below.
    while (s.world().time().unscaledTime() < 0.9 && s.step()) {
    }
    // Near 1.8e9 seconds, neighbouring doubles lie about 2.4e-7 apart, so the tolerance of 1e-6
    // leaves room for a few rounding steps.
    EXPECT_NEAR(clock.now() - static_cast<double>(engine::DeviceClock::defaultStart()),
                s.world().time().unscaledTime(), 1e-6);  // an epoch double keeps microseconds
    while (s.world().time().unscaledTime() < 1.9 && s.step()) {
    }
    // 16:00:00 plus 3600 s from the script plus about 1.9 s of game time is just past 17:00.
    EXPECT_EQ(clock.local().hour, 17);
    // No time bound here: step returns false once the run reaches its end at 3 s.
    while (s.step()) {
    }
    // The script sets 23:59:59 on 31 December at 2 s. The one second left until 3 s carries the
    // clock over midnight into the new year.
    EXPECT_EQ(clock.dateText(), "2028-01-01");
    ASSERT_EQ(s.finish(), 0);
    // The recording starts from the clock's reading, so its replay sees the same days.
    const std::string recorded = zoo_test::HeadlessGameRun::readFile(o.record);
    EXPECT_NE(recorded.find("0 clock set 2027-03-05T16:00:00\n"), std::string::npos) << recorded;
    // The search starts at the space after the time stamp, so it doesn't depend on the exact time
    // recorded.
    EXPECT_NE(recorded.find(" clock advance 3600\n"), std::string::npos) << recorded;
}

TEST_F(DeviceClockRun, ClockOptionSetsTheStart) {
    app::Options o = headlessDemo();
    std::string error;
    o.clockStart = engine::parseLocalIsoTime("2030-06-01T08:30:00", error);
    o.until = 0.5;
    app::Session s(o);
    ASSERT_EQ(s.start(), 0);
    // No step has been taken yet, so the reading is exactly the start that was set.
    EXPECT_EQ(engine::service<engine::DeviceClock>(s.world()).isoText(), "2030-06-01T08:30:00");
}

TEST_F(DeviceClockRun, BadTimeTextEndsTheRunWithCodeTwo) {
    EXPECT_EQ(game_.runArgs("--demo --clock 2027-03-05T25:00:00"), 2);
    EXPECT_NE(game_.log().find("hour 25"), std::string::npos) << game_.log();

    // A date without a time parses as a script line but not as a time, so the fault is reported
    // with its line number.
    EXPECT_EQ(game_.run("0.5 clock set 2027-03-05\n", "--demo"), 2);
    EXPECT_NE(game_.log().find("line 1"), std::string::npos) << game_.log();
    EXPECT_NE(game_.log().find("is not a local time YYYY-MM-DDTHH:MM:SS"), std::string::npos)
        << game_.log();

    // The counterpart that must pass: a full time is accepted, and so is a negative advance.
    // -90000 s is 25 hours back, which takes the clock to the previous day.
    EXPECT_EQ(game_.run("0.5 clock set 2027-03-05T16:00:00\n"
                        "0.6 clock advance -90000\n",
                        "--demo"),
              0)
        << game_.log();
}

}  // namespace
