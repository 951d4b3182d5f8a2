/*
 * Converts between epoch seconds and the process's local calendar through the C library, and turns
 * local times into text and back. Parsing checks shape, digits and ranges before it hands the
 * fields to fromLocal, because mktime would carry a bad field over instead of rejecting it. The
 * text functions format the fields as given, without checks.
 */
#include "engine/clock/local_time.h"

#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace {

// A century is a leap year only when 400 divides it: 2000 is one, 2100 is not.
bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be 1..12 when this is called.
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` decimal digits at `pos`; -1 when any is not a digit.
int digits(std::string_view text, std::size_t pos, std::size_t width) {
    int value = 0;
    // There is no bounds check: the caller ensures that pos + width lies within the text.
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

LocalDateTime toLocal(std::int64_t epochSeconds) {
    // localtime_r need not look at TZ again after the first call; tzset makes a changed TZ count.
    tzset();
    const auto t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime out;
    // std::tm counts years from 1900 and months from 0, so March 2027 arrives as 127 and 2.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.daylightSaving = tm.tm_isdst > 0;
    return out;
}

std::int64_t fromLocal(const LocalDateTime& local) {
    tzset();
    // The weekday and daylightSaving of `local` are not read; the date and the zone determine
    // both.
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone's rules decide whether daylight saving applies
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::optional<std::int64_t> parseLocalIsoTime(std::string_view text, std::string& error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::int64_t> {
        const std::string shown(text.substr(0, 40));
        error = "'" + shown + "' is not a local time YYYY-MM-DDTHH:MM:SS (" + why + ")";
        return std::nullopt;
    };
    // The length is tested first, which keeps the fixed indexes here and in the digits calls
    // within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return fail("expected e.g. 2027-03-05T16:00:00");
    LocalDateTime local;
    local.year = digits(text, 0, 4);
    local.month = digits(text, 5, 2);
    local.day = digits(text, 8, 2);
    local.hour = digits(text, 11, 2);
    local.minute = digits(text, 14, 2);
    local.second = digits(text, 17, 2);
    // This precedes the range checks so that a month of "1x" is reported as a non-digit, not as
    // month -1.
    if (local.year < 0 || local.month < 0 || local.day < 0 || local.hour < 0 || local.minute < 0 ||
        local.second < 0)
        return fail("only digits between the separators");
    if (local.year < 1970) return fail("year before 1970");
    if (local.month < 1 || local.month > 12) return fail("month " + std::to_string(local.month));
    // Needs the month check above. 2028-02-29 passes, 2027-02-29 fails.
    if (local.day < 1 || local.day > daysInMonth(local.year, local.month))
        return fail("day " + std::to_string(local.day) + " of month " +
                    std::to_string(local.month));
    if (local.hour > 23) return fail("hour " + std::to_string(local.hour));
    if (local.minute > 59) return fail("minute " + std::to_string(local.minute));
    if (local.second > 59) return fail("second " + std::to_string(local.second));
    return fromLocal(local);
}

std::string localIsoText(const LocalDateTime& l) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", l.year, l.month, l.day, l.hour,
                       l.minute, l.second);
}

std::string localDateText(const LocalDateTime& l) {
    return fmt::format("{:04}-{:02}-{:02}", l.year, l.month, l.day);
}

std::string galleryStampText(const LocalDateTime& l) {
    return fmt::format("{}_{}_{}_{}_{}_{}", l.year, l.month, l.day, l.hour, l.minute, l.second);
}

}  // namespace engine
