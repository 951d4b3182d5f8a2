#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/log/capture_sink.h"

namespace engine::log {

using Level = spdlog::level::level_enum;

struct Options {
    // Console lines go to stderr, so a headless run's JSON dump on stdout stays clean.
    bool console = true;
    Level consoleLevel = Level::info;
    // Empty: no log file. A file that cannot be opened is reported and skipped.
    std::string filePath;
    bool truncateFile = true;
    Level fileLevel = Level::debug;
    // The capture always exists; it keeps the last `captureCapacity` lines.
    Level captureLevel = Level::debug;
    std::size_t captureCapacity = 10'000;
};

// Installs the engine's logger as spdlog's default logger, so spdlog::info() and friends anywhere
// reach the console, the file and the capture. Calling it again replaces the previous set-up
// (and its capture). Call it from the main thread before other threads log.
void init(const Options& options = {});

// Writes out buffered file lines.
void flush();

// The capture of the current logger; null before init().
[[nodiscard]] std::shared_ptr<CaptureSink> capture();

// Shorthands over capture(); empty before init().
[[nodiscard]] std::vector<LogLine> capturedLines();
[[nodiscard]] std::vector<LogLine> capturedErrors();
void clearCapture();

// "trace", "debug", "info", "warn"/"warning", "error", "critical", "off" (any case).
[[nodiscard]] std::optional<Level> parseLevel(std::string_view name);
[[nodiscard]] std::string_view levelName(Level level);

}  // namespace engine::log
