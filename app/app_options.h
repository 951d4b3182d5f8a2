#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <spdlog/common.h>

namespace app {

// Everything the command line decides. Paths are as given (relative to the working folder).
struct Options {
    bool headless = false;
    std::filesystem::path dataDir;  // empty: engine::defaultDataDir()
    std::optional<std::uint64_t> seed;
    std::filesystem::path script;
    std::optional<double> until;  // seconds of unscaled game time
    // --clock: where the device clock starts (seconds since the epoch, read as local time).
    std::optional<std::int64_t> clockStart;
    std::filesystem::path dump;
    std::filesystem::path record;
    std::string device;
    std::string server;
    bool software = false;
    bool bot = false;
    // A developer session: the F1 inspector overlay and the developer shortcuts.
    bool debug = false;
    bool demo = false;
    // --demo's value: empty or "engine" (the engine's demo), "creatures" (the game's showcase).
    std::string demoName;
    bool fullscreen = false;
    std::filesystem::path font;
    spdlog::level::level_enum logLevel = spdlog::level::info;
};

// Headless runs start from this seed unless told otherwise, so two plain runs match.
inline constexpr std::uint64_t kHeadlessSeed = 20240601;

struct ParseResult {
    // Set when the process should end now (help printed, or an error): the exit code.
    std::optional<int> exitCode;
    std::string message;  // what to print (help on stdout; errors on stderr)
    bool isError = false;
};

// Reads the command line into `out`. Bad options give exit code 2 with a message naming them.
[[nodiscard]] ParseResult parseCommandLine(int argc, const char* const* argv, Options& out);

}  // namespace app
