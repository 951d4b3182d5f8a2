/*
 * Sets up the process-wide spdlog logger and gives access to the lines it captured. init builds
 * the console, file and capture sinks, then installs the logger as spdlog's default and remembers
 * the capture sink. The capture helpers fetch that sink under installMutex; until init has run
 * they return empty lists or do nothing.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::log {

namespace {

std::mutex installMutex;
std::shared_ptr<CaptureSink> installed;  // guarded by installMutex

}  // namespace

void init(const Options& options) {
    std::vector<spdlog::sink_ptr> sinks;
    Level lowest = options.captureLevel;

    if (options.console) {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(options.consoleLevel);
        sinks.push_back(console);
        lowest = std::min(lowest, options.consoleLevel);
    }

    std::string fileError;
    if (!options.filePath.empty()) {
        try {
            auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(options.filePath,
                                                                            options.truncateFile);
            file->set_level(options.fileLevel);
            sinks.push_back(file);
            lowest = std::min(lowest, options.fileLevel);
        } catch (const spdlog::spdlog_ex& e) {
            // Kept for later: a bad path costs only the file sink, and the message waits until the
            // new logger can carry it.
            fileError = e.what();
        }
    }

    // A capacity of 0 becomes 1, since the ring takes sequence numbers modulo its size.
    auto captureSink =
        std::make_shared<CaptureSink>(std::max<std::size_t>(options.captureCapacity, 1));
    captureSink->set_level(options.captureLevel);
    sinks.push_back(captureSink);

    auto logger = std::make_shared<spdlog::logger>("zoomaloo", sinks.begin(), sinks.end());
    // The logger filters before its sinks do, so it takes the lowest sink level: with console at
    // info and capture at debug, it must pass debug.
    logger->set_level(lowest);
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // Errors reach the file at once, so a crash right after one still leaves it on disk.
    logger->flush_on(Level::warn);
    {
        std::lock_guard lock(installMutex);
        installed = captureSink;
        spdlog::set_default_logger(std::move(logger));
    }

    if (!fileError.empty()) {
        spdlog::error("Log file {} could not be opened, logging without it: {}", options.filePath,
                      fileError);
    }
}

void flush() {
    spdlog::default_logger_raw()->flush();
}

// The shared pointer keeps the sink alive for the caller even if another init replaces it.
std::shared_ptr<CaptureSink> capture() {
    std::lock_guard lock(installMutex);
    return installed;
}

std::vector<LogLine> capturedLines() {
    auto sink = capture();
    return sink ? sink->lines() : std::vector<LogLine>{};
}

std::vector<LogLine> capturedErrors() {
    auto sink = capture();
    return sink ? sink->errors() : std::vector<LogLine>{};
}

void clearCapture() {
    if (auto sink = capture()) sink->clear();
}

std::optional<Level> parseLevel(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // levelName gives only warn, so this longer spelling needs its own case.
    if (lower == "warning") return Level::warn;
    // Matching through levelName keeps both directions in step: ERROR gives Level::err, while the
    // text err gives nullopt.
    for (int l = Level::trace; l <= Level::off; ++l) {
        if (levelName(static_cast<Level>(l)) == lower) return static_cast<Level>(l);
    }
    return std::nullopt;
}

std::string_view levelName(Level level) {
    switch (level) {
        case Level::trace:
            return "trace";
        case Level::debug:
            return "debug";
        case Level::info:
            return "info";
        case Level::warn:
            return "warn";
        case Level::err:
            return "error";
        case Level::critical:
            return "critical";
        case Level::off:
            return "off";
        default:
            return "unknown";
    }
}

}  // namespace engine::log
