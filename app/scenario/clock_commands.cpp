/*
 * Checks and carries out the script's clock commands. Applying runs the same check first, so both
 * agree on what is valid, and then moves the device clock registered with the world.
 */
#include "app/scenario/clock_commands.h"

#include <charconv>
#include <cmath>

#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"

namespace app {

namespace {

// A move of at most about three centuries either way: enough for any test, and the sum stays a
// time the C library can break down.
constexpr double kLongestMove = 1e10;

bool readSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first unusable character, so "5s" is caught by the end test. It also
    // reads "inf" and "nan" as numbers, hence the isfinite test.
    return ec == std::errc() && p == end && std::isfinite(out) && std::abs(out) <= kLongestMove;
}

}  // namespace

std::string checkClockCommand(const ScriptCommand& c) {
    // Exactly two arguments, which makes the indexing of args below valid, here and in
    // applyClockCommand.
    if (c.args.size() != 2) return "needs set ISO-TIME or advance SECONDS";
    if (c.args[0] == "set") {
        std::string error;
        return engine::parseLocalIsoTime(c.args[1], error) ? std::string{} : error;
    }
    if (c.args[0] == "advance") {
        double seconds = 0;
        return readSeconds(c.args[1], seconds)
                   ? std::string{}
                   : "'" + c.args[1] + "' is not a number of seconds (at most 1e10 either way)";
    }
    return "'" + c.args[0] + "' is not set or advance";
}

std::string applyClockCommand(engine::World& world, const ScriptCommand& c) {
    // The code below relies on this: the parsed time is dereferenced and readSeconds' result is
    // ignored, as both have just succeeded on the same text.
    if (std::string bad = checkClockCommand(c); !bad.empty()) return bad;
    engine::DeviceClock* clock = engine::findService<engine::DeviceClock>(world);
    if (!clock) return "this run has no device clock";
    std::string error;
    if (c.args[0] == "set") {
        clock->set(*engine::parseLocalIsoTime(c.args[1], error));
    } else {
        double seconds = 0;
        readSeconds(c.args[1], seconds);
        clock->advance(seconds);
    }
    return {};
}

}  // namespace app
