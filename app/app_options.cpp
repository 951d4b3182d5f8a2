/*
 * Turns argv into an Options through CLI11 in two stages. Some options are bound straight to
 * fields of `out`, while the paths, the seed, the time limit, the clock and the log level land in
 * locals and are copied over only once the parse has succeeded. Text that needs more than CLI11's
 * own conversion goes through check lambdas, which accept with an empty string and refuse with an
 * error text. The conversions after the parse lean on those checks having passed.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include "engine/clock/local_time.h"
#include "engine/log/log.h"
#include "engine/platform/device_profile.h"

namespace app {

ParseResult parseCommandLine(int argc, const char* const* argv, Options& out) {
    CLI::App cli{"Zoomaloo: ride a Hoofling over floating platforms.", "zoomaloo"};
    std::string dataDir, script, dump, record, font, clock, logLevel = "info";
    std::uint64_t seed = 0;
    double until = 0;

    cli.add_flag("--headless", out.headless, "no window and no sound device, fixed frame step");
    cli.add_option("--data-dir", dataDir,
                   "where stored settings live (default $XDG_DATA_HOME/zoomaloo)");
    auto* seedOpt = cli.add_option(
        "--seed", seed, "random seed (default: fixed when headless, from the clock in a window)");
    cli.add_option("--script", script, "scripted input, one `SECONDS COMMAND [ARGS]` a line")
        ->check(CLI::ExistingFile);
    auto* untilOpt = cli.add_option("--until", until, "stop after this much game time (seconds)")
                         ->check([](const std::string& text) -> std::string {
                             // Stays -1, which the range test refuses, when std::stod throws
                             // because the text holds no number or one too large for a double.
                             double v = -1;
                             try {
                                 std::size_t used = 0;
                                 v = std::stod(text, &used);
                                 // std::stod stops at the first character it cannot use: "10s"
                                 // gives 10 with `used` 2 of 3, so trailing text has to be refused
                                 // here.
                                 if (used != text.size()) v = -1;
                             } catch (const std::exception&) {
                             }
                             // Written so that NaN fails as well, since it compares false with
                             // everything; infinity fails the upper bound.
                             return v >= 0 && v < 1e12
                                        ? std::string{}
                                        : "'" + text + "' is not a number of seconds >= 0";
                         });
    auto* clockOpt =
        cli.add_option("--clock", clock,
                       "local date and time the device clock starts at, YYYY-MM-DDTHH:MM:SS "
                       "(default: 2027-03-05T16:00:00 when headless, the system clock in a window)")
            ->check([](const std::string& text) -> std::string {
                std::string error;
                return engine::parseLocalIsoTime(text, error) ? std::string{} : error;
            });
    cli.add_option("--dump", dump,
                   "write a JSON dump of scene, objects, store and errors at the end");
    cli.add_option("--record", record, "write the run's input as a script that replays it");
    cli.add_option("--device", out.device, "screen profile: desktop, phone, tablet, tablet-xl")
        ->check([](const std::string& name) -> std::string {
            return engine::deviceProfile(name)
                       ? std::string{}
                       : "unknown device '" + name + "' (desktop, phone, tablet, tablet-xl)";
        });
    cli.add_option("--server", out.server,
                   "the game backend's address, e.g. http://127.0.0.1:8737");
    cli.add_flag("--software", out.software, "force SDL's software renderer");
    cli.add_flag("--bot", out.bot, "let a bot play every run (it skips the first-run tutorial)");
    cli.add_flag("--debug", out.debug,
                 "developer session: the F1 inspector overlay and developer shortcuts");
    // A bare --demo is allowed and leaves the name empty, so the empty string has to be among the
    // accepted values.
    auto* demoOpt =
        cli.add_option("--demo", out.demoName,
                       "run a demo scene instead of the game: engine (default) or creatures")
            ->expected(0, 1)
            ->check(CLI::IsMember({"", "engine", "creatures"}));
    cli.add_flag("--fullscreen", out.fullscreen, "start in full screen (F11 toggles)");
    cli.add_option("--font", font, "font file for texts (default: Quicksand, else DejaVu Sans)")
        ->check(CLI::ExistingFile);
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn, error, critical, off")
        ->check([](const std::string& name) -> std::string {
            return engine::log::parseLevel(name) ? std::string{}
                                                 : "unknown log level '" + name + "'";
        });

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
        // end with code 2 on stderr.
        return {0, cli.help(), false};
    } catch (const CLI::ParseError& e) {
        return {2, std::string("zoomaloo: ") + e.what() + "\nRun with --help for the options.",
                true};
    }

    // Taken from the count, because demoName is empty both for a bare --demo and for no --demo at
    // all.
    out.demo = demoOpt->count() > 0;
    out.dataDir = dataDir;
    // Left unset unless given, so an explicit `--seed 0` differs from no seed, although the local
    // is 0 in both cases.
    if (seedOpt->count() > 0) out.seed = seed;
    out.script = script;
    if (untilOpt->count() > 0) out.until = until;
    if (clockOpt->count() > 0) {
        std::string error;
        // The check has already parsed this text but could only hand back an error, so it is
        // parsed again here for its value.
        out.clockStart = engine::parseLocalIsoTime(clock, error);
    }
    out.dump = dump;
    out.record = record;
    out.font = font;
    // The dereference needs a known name. Given names passed the check, but the default "info"
    // never goes through it, so a new default must be one parseLevel accepts.
    out.logLevel = *engine::log::parseLevel(logLevel);
    // An empty exitCode tells main to go on and run the application.
    return {};
}

}  // namespace app
