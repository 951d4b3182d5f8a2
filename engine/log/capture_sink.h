#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace engine::log {

// One logged line as the code wrote it: the message text without time stamp or level prefix.
struct LogLine {
    std::uint64_t sequence = 0;  // 0 for the first line captured since the sink was made
    spdlog::level::level_enum level = spdlog::level::info;
    std::string text;
};

// Keeps the most recent lines in a ring buffer so tests and the scripted-run dump can check the
// texts the game logged. Thread-safe; once the ring is full, recording a line reuses a slot's
// string, so steady logging does not allocate beyond what the longest text needs.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit CaptureSink(std::size_t capacity);

    // Lines still held, oldest first.
    [[nodiscard]] std::vector<LogLine> lines() const;
    // Held lines at error level or above (error, critical), oldest first.
    [[nodiscard]] std::vector<LogLine> errors() const;
    // Held lines whose sequence is >= `sequence`, for callers that read incrementally.
    [[nodiscard]] std::vector<LogLine> linesSince(std::uint64_t sequence) const;
    // Lines recorded so far, including those the ring has dropped.
    [[nodiscard]] std::uint64_t total() const;
    [[nodiscard]] std::size_t capacity() const { return slots_.size(); }
    // Forgets the held lines; sequence numbers keep counting.
    void clear();

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    std::mutex& lock() const;
    template <class Keep>
    std::vector<LogLine> collect(Keep keep) const;

    std::vector<LogLine> slots_;
    std::uint64_t next_ = 0;   // sequence of the next line
    std::uint64_t first_ = 0;  // sequence of the oldest line held
};

}  // namespace engine::log
