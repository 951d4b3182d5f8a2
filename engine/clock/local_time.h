#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment as the device's local calendar shows it (the TZ rules of the process apply).
struct LocalDateTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60 (60 only on a leap second)
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    bool daylightSaving = false;
};

// Broken-down local time of `epochSeconds` (seconds since 1970-01-01T00:00:00 UTC).
[[nodiscard]] LocalDateTime toLocal(std::int64_t epochSeconds);

// Seconds since the epoch of a local wall time. Fields out of range carry over (day 32 is the
// first of the next month), as the C library's mktime does. A time that a daylight-saving change
// skips (02:30 on the spring-forward night) reads as the hour after; one that occurs twice (the
// autumn night) reads as either of the two, as the C library chooses.
[[nodiscard]] std::int64_t fromLocal(const LocalDateTime& local);

// Reads "YYYY-MM-DDTHH:MM:SS" as a local time (years 1970..9999). Nothing else is accepted: no
// zone suffix, no fraction, no missing fields; on failure `error` says what is wrong.
[[nodiscard]] std::optional<std::int64_t> parseLocalIsoTime(std::string_view text,
                                                            std::string& error);

// "YYYY-MM-DDTHH:MM:SS", the form parseLocalIsoTime reads.
[[nodiscard]] std::string localIsoText(const LocalDateTime& local);
// "yyyy-MM-dd", the daily keys' form ("2027-03-05").
[[nodiscard]] std::string localDateText(const LocalDateTime& local);
// Gallery file stamp: year, month, day, hour, minute and second as plain decimals without
// leading zeros, joined by '_' ("2024_3_5_9_7_3").
[[nodiscard]] std::string galleryStampText(const LocalDateTime& local);

}  // namespace engine
