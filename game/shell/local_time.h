#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace zoomaloo {

// A local date and time as the device shows it, counted in whole seconds from 1970-01-01 00:00
// local time (no time zone inside: the daily features only compare local dates and times).
struct LocalTime {
    std::int64_t seconds = 0;

    static constexpr std::int64_t kDay = 86400;

    // Days since 1970-01-01 (negative before it).
    [[nodiscard]] std::int64_t dayNumber() const;
    // Seconds since local midnight, 0 to 86399.
    [[nodiscard]] int secondsOfDay() const;
    // Local midnight of the same day.
    [[nodiscard]] LocalTime midnight() const { return {dayNumber() * kDay}; }
    // "2027-03-05": the date key of the daily features.
    [[nodiscard]] std::string dateText() const;
    // The date-time as 100-ns ticks from 0001-01-01 00:00, the 64-bit form the rating reminder
    // stores as decimal text.
    [[nodiscard]] std::int64_t binaryTicks() const;
    [[nodiscard]] static LocalTime fromBinaryTicks(std::int64_t ticks);

    // From a civil date and time; nullopt for a date that does not exist (31 February).
    [[nodiscard]] static std::optional<LocalTime> fromCivil(int year, int month, int day,
                                                            int hour = 0, int minute = 0,
                                                            int second = 0);
    // "2027-03-05T16:00:00" (seconds optional); nullopt for anything else.
    [[nodiscard]] static std::optional<LocalTime> parse(std::string_view text);
};

// The local date and time the game's daily features use (word of the day, countdown to
// midnight, reminder time, rating reminder). It comes from the world's device clock only (tests
// provide a scripted one); a world without one reads the system's local time.
[[nodiscard]] LocalTime localNow(const engine::World& world);

}  // namespace zoomaloo
