/*
 * Splits a count of seconds into days, hours, minutes and seconds and joins them into one text.
 */
#include "game/wordhunt/countdown_text.h"

#include <cmath>
#include <cstdint>

namespace zoomaloo {

std::string countdownText(double t) {
    // Every comparison with NaN is false, so the negated test replaces it before the integer cast,
    // which would be undefined.
    if (!(t > 0)) t = 0;  // also NaN
    const auto whole = static_cast<std::int64_t>(std::floor(t));
    const std::int64_t days = (whole / 86400) % 365;
    const std::int64_t hours = (whole / 3600) % 24;
    const std::int64_t minutes = (whole / 60) % 60;
    const auto seconds = static_cast<std::int64_t>(std::floor(std::fmod(t, 60.0)));
    std::string s;
    if (days > 0) s += std::to_string(days) + " : ";
    if (hours > 0) s += std::to_string(hours) + " : ";
    s += minutes > 0 ? std::to_string(minutes) + " : " : "00 : ";
    s += seconds > 0 ? std::to_string(seconds) : "00";
    return s;
}

}  // namespace zoomaloo
