/*
 * Checks the script's `clock` command at both of its stages: reading a line, where malformed
 * arguments are refused, and applying it to a world. Applying needs a device clock provided to the
 * world as a service, and returns an empty text on success or the reason for failure. The steps
 * run under a fixed time zone, because the clock shows local time and one step crosses a
 * daylight-saving change.
 */
#include "app/scenario/clock_commands.h"

#include <gtest/gtest.h>

#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "tests/engine/clock/zone.h"

namespace {

// The check here is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value. A line that yields no command gives an empty one instead of an access past the
// end.
app::ScriptCommand parseOne(const std::string& line) {
    app::Script script;
    app::ScriptError error;
    EXPECT_TRUE(app::parseScript(line, script, error)) << line << ": " << error.message;
    return script.commands.empty() ? app::ScriptCommand{} : script.commands[0];
}

TEST(ClockCommands, BadLinesAreRefusedWhenTheScriptIsRead) {
    // With a space instead of the T, the date and time become separate arguments, so the complaint
    // is about the command's form and not the date. 1e11 is a valid number, yet it is refused just
    // like nan.
    struct Case {
        const char* line;
        const char* says;
    } const cases[] = {
        {"0 clock set 2027-13-05T16:00:00", "month 13"},
        {"0 clock set 2027-03-05 16:00:00", "needs set ISO-TIME or advance SECONDS"},
        {"0 clock set tomorrow", "not a local time YYYY-MM-DDTHH:MM:SS"},
        {"0 clock set", "needs 2 argument"},
        {"0 clock", "needs 2 argument"},
        {"0 clock warp 5", "'warp' is not set or advance"},
        {"0 clock advance soon", "'soon' is not a number of seconds"},
        {"0 clock advance 1e11", "'1e11' is not a number of seconds"},
        {"0 clock advance nan", "'nan' is not a number of seconds"},
    };
    for (const Case& c : cases) {
        app::Script script;
        app::ScriptError error;
        // The comment line in front puts the bad line second, which shows that comment lines count
        // towards the reported line number.
        EXPECT_FALSE(app::parseScript(std::string("# moves\n") + c.line, script, error)) << c.line;
        EXPECT_EQ(error.line, 2) << c.line;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.line << ": " << error.message;
        EXPECT_NE(error.message.find("line 2"), std::string::npos) << error.message;
    }
}

TEST(ClockCommands, SetAndAdvanceMoveTheWorldsClock) {
    clock_test::ScopedZone berlin(clock_test::kBerlin);
    engine::World world;
    std::string error;
    // The clock takes its running time from the world, which is never stepped here, so only the
    // commands move it.
    engine::DeviceClock clock(*engine::parseLocalIsoTime("2027-03-05T16:00:00", error),
                              [&world] { return world.time().unscaledTime(); });
    engine::provideService(world, &clock);

    // The steps build on each other. From 17:00:00, going back 86400.5 seconds gives 16:59:59.5
    // the day before, shown without its fraction. In the last step three hours pass from 01:30,
    // but clocks go back one hour in between, so it shows 03:30 and not 04:30.
    struct Step {
        const char* line;
        const char* shows;
    } const steps[] = {
        {"0 clock advance 3600", "2027-03-05T17:00:00"},
        {"0 clock advance -86400.5", "2027-03-04T16:59:59"},
        {"0 clock set 2027-10-31T01:30:00", "2027-10-31T01:30:00"},
        {"0 clock advance 10800", "2027-10-31T03:30:00"},  // the autumn night's hour twice
    };
    for (const Step& s : steps) {
        EXPECT_EQ(app::applyClockCommand(world, parseOne(s.line)), "") << s.line;
        EXPECT_EQ(clock.isoText(), s.shows) << s.line;
    }
}

// The line itself is valid, so it passes the parser, and the lack of a clock shows only when the
// command is applied.
TEST(ClockCommands, AWorldWithoutADeviceClockSaysSo) {
    engine::World world;
    EXPECT_EQ(app::applyClockCommand(world, parseOne("0 clock advance 5")),
              "this run has no device clock");
}

}  // namespace
