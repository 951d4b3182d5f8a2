/*
 * Converts between civil dates, a count of local seconds and 100-ns ticks. The second count is the
 * one stored value; `dayNumber` floors it to a day, and the other day-based results build on that.
 * `parse` and `localNow` both go through `fromCivil`, which does the range checks.
 */
#include "game/shell/local_time.h"

#include <chrono>
#include <cstdio>

#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"

namespace zoomaloo {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochDays = 719162;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Rounds down where C++ division rounds towards zero. For -1 second, -1 / 86400 is 0 with a
// remainder, so the day becomes -1 and `secondsOfDay` gives 86399.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::int64_t LocalTime::dayNumber() const {
    return floorDiv(seconds, kDay);
}

int LocalTime::secondsOfDay() const {
    return static_cast<int>(seconds - dayNumber() * kDay);
}

std::string LocalTime::dateText() const {
    const year_month_day ymd{sys_days{days{dayNumber()}}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

std::int64_t LocalTime::binaryTicks() const {
    // The day shift comes first, in seconds: `seconds` 0 becomes 62135596800, then
    // 621355968000000000 ticks.
    return (seconds + kEpochDays * kDay) * kTicksPerSecond;
}

LocalTime LocalTime::fromBinaryTicks(std::int64_t ticks) {
    // Fractions of a second are dropped downwards.
    return {floorDiv(ticks, kTicksPerSecond) - kEpochDays * kDay};
}

std::optional<LocalTime> LocalTime::fromCivil(int y, int m, int d, int hh, int mm, int ss) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)},
                             day{static_cast<unsigned>(d)}};
    // `month` need not keep a value above 255 intact, so `m` is checked as an int; `ok` rejects
    // days the month lacks, such as 29 February 2027.
    if (m < 1 || m > 12 || d < 1 || !ymd.ok()) return std::nullopt;
    if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
    const std::int64_t dayNo = sys_days{ymd}.time_since_epoch().count();
    return LocalTime{dayNo * kDay + hh * 3600 + mm * 60 + ss};
}

std::optional<LocalTime> LocalTime::parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    const std::string t(text);
    const int n =
        std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // The count is 5 without seconds, 6 with them, and 7 when a character follows the seconds.
    if (n != 5 && n != 6) return std::nullopt;
    return fromCivil(y, mo, d, h, mi, s);
}

// A clock reading that `fromCivil` refuses becomes 1970-01-01 00:00, so callers get no error.
LocalTime localNow(const engine::World& world) {
    // A world without the application's clock (a tool) reads the system clock through one.
    const auto* clock = engine::findService<engine::DeviceClock>(world);
    const engine::LocalDateTime local = clock ? clock->local() : engine::DeviceClock().local();
    // A leap second reads as the last second of its minute.
    return LocalTime::fromCivil(local.year, local.month, local.day, local.hour, local.minute,
                                local.second > 59 ? 59 : local.second)
        .value_or(LocalTime{});
}

}  // namespace zoomaloo
