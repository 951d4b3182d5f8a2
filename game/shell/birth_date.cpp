/*
 * Counts age in fixed 365-day years: 3649 days since birth give 9, 3650 give 10, and today gives
 * 0.
 */
#include "game/shell/birth_date.h"

namespace zoomaloo {

std::optional<int> ageFromBirthDate(int year, int month, int day, LocalTime now) {
    const auto born = LocalTime::fromCivil(year, month, day);
    if (!born || born->dayNumber() > now.dayNumber()) return std::nullopt;
    return static_cast<int>((now.seconds - born->seconds) / LocalTime::kDay / 365);
}

}  // namespace zoomaloo
