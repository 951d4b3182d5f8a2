#pragma once

#include <atomic>
#include <cstdint>

namespace server {

// Wall-clock time in Unix milliseconds. Injected everywhere the server reads the time, so that
// tests drive session expiry and tie order without sleeping.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

class SystemClock final : public Clock {
  public:
    [[nodiscard]] std::int64_t nowMs() const override;
};

// A clock that moves only when told to. Thread-safe.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
    [[nodiscard]] std::int64_t nowMs() const override { return now_.load(); }
    void set(std::int64_t ms) { now_.store(ms); }
    void advance(std::int64_t ms) { now_.fetch_add(ms); }

  private:
    std::atomic<std::int64_t> now_;
};

}  // namespace server
