#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/clock/local_time.h"

namespace engine {

// The device's local date and time: the only source of "now" for daily and timed game features
// (word of the day, gift cool-downs, reminders, advert day counters, gallery names). Provided to
// the world as a service by the application: engine::service<DeviceClock>(world).
//
// A window run reads the system clock. A headless run is scripted: it starts at a given moment
// and advances with the world's unscaled game time, so a run is reproducible; `set` and `advance`
// move it (as a player changing the device's time would, backwards included). Local fields follow
// the process's TZ. Game code must allow for the clock jumping either way (see elapsed.h).
class DeviceClock {
  public:
    // Seconds of unscaled game time since the world began.
    using GameSeconds = std::function<double()>;

    // The system clock.
    DeviceClock() = default;
    // Scripted: reads `startEpochSeconds` while `gameSeconds` reads its present value, then moves
    // on with it (without a source of game time it stands still until moved).
    DeviceClock(std::int64_t startEpochSeconds, GameSeconds gameSeconds);

    // A fixed default start for headless runs: 2027-03-05T16:00:00 local time.
    [[nodiscard]] static std::int64_t defaultStart();

    [[nodiscard]] bool scripted() const { return scripted_; }

    // Seconds since 1970-01-01T00:00:00 UTC, with the fraction.
    [[nodiscard]] double now() const;
    // Whole seconds since the epoch (rounded down).
    [[nodiscard]] std::int64_t secondsSinceEpoch() const;

    [[nodiscard]] LocalDateTime local() const { return toLocal(secondsSinceEpoch()); }
    // "yyyy-MM-dd" of today.
    [[nodiscard]] std::string dateText() const { return localDateText(local()); }
    // "YYYY-MM-DDTHH:MM:SS" of now, the form `parseLocalIsoTime` reads back.
    [[nodiscard]] std::string isoText() const { return localIsoText(local()); }
    // Now as a gallery file stamp ("2024_3_5_9_7_3").
    [[nodiscard]] std::string galleryStamp() const { return galleryStampText(local()); }

    // Seconds from now to the next local midnight: > 0, and a day long at most (23 or 25 hours on
    // a daylight-saving change day).
    [[nodiscard]] double secondsUntilMidnight() const;
    // Seconds from now to the next local `hour`:00:00 (0..23), later today or else tomorrow: > 0.
    [[nodiscard]] double secondsUntilHour(int hour) const;
    // Seconds since the last local midnight: >= 0.
    [[nodiscard]] double secondsSinceMidnight() const;

    // Scripted from now on: reads `epochSeconds` now (a window's clock stops following the system
    // clock too).
    void set(std::int64_t epochSeconds);
    // Moves the clock by `seconds` (negative: backwards); a system clock becomes scripted first.
    void advance(double seconds);
    // The source of game time a scripted clock follows (a system clock's, once `set`).
    void setGameSeconds(GameSeconds gameSeconds);

  private:
    [[nodiscard]] double gameSecondsNow() const { return gameSeconds_ ? gameSeconds_() : 0.0; }

    GameSeconds gameSeconds_;
    double anchorEpoch_ = 0;  // the epoch time read when the game time was anchorGame_
    double anchorGame_ = 0;
    bool scripted_ = false;
};

}  // namespace engine
