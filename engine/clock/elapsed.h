#pragma once

#include <string_view>

namespace engine {

// Time on a device clock the player can set, either way, at any moment.
//
// The rule: only forward movement of the clock counts. When the clock is seen earlier than the
// last reading, no time has passed (and none is taken away); counting resumes from the new reading.
// So setting the clock back never shortens or lengthens a wait beyond the real time that passed,
// never gives a negative countdown, and never makes a reward ready a second time. Setting the
// clock forward does count (the device cannot tell it from real time): a gift can come early, once.

// Seconds counted from the reading `since` to the reading `now`: now - since, or 0 when the clock
// went back (or the readings are not numbers).
[[nodiscard]] double elapsedSeconds(double since, double now);

// A wait of some seconds on the device clock (the store's free gift): kept as the last reading
// and the seconds left at it, which is what a caller stores to keep it across launches.
//
//   Cooldown c;
//   c.start(clock.now(), 3600);
//   c.update(clock.now());          // every frame, or when the screen opens again
//   if (c.claim(clock.now(), next)) { /* pay once; the next wait has begun */ }
class Cooldown {
  public:
    Cooldown() = default;
    // A wait as stored: the reading it was last brought up to date at and the seconds left then.
    Cooldown(double lastReading, double remaining);

    // Begins a wait of `seconds` at the reading `now`.
    void start(double now, double seconds);
    // Counts the time from the last reading to `now` (none when the clock went back) and
    // returns the seconds left: >= 0.
    double update(double now);

    // Seconds left as of the last reading: >= 0.
    [[nodiscard]] double remaining() const { return remaining_; }
    [[nodiscard]] double lastReading() const { return lastReading_; }
    // The wait is over as of the last reading.
    [[nodiscard]] bool ready() const { return remaining_ <= 0; }

    // If the wait is over at `now`: begins the next one of `nextSeconds` and returns true (pay
    // the reward). Otherwise false, and nothing changes; a second claim at once is false.
    bool claim(double now, double nextSeconds);

  private:
    double lastReading_ = 0;
    double remaining_ = 0;
};

// Whether the day `today` ("yyyy-MM-dd") comes after the stored day `stored`, so that daily
// counters reset and daily rewards renew. An earlier day (the clock set back) is not a new day:
// what the later day gave is not given again. An empty or malformed stored day is always older.
[[nodiscard]] bool isLaterDay(std::string_view stored, std::string_view today);

}  // namespace engine
