#pragma once

#include <optional>

#include "game/shell/local_time.h"

namespace zoomaloo {

// The player's age from a birth date: whole days from the birth date to `now`, divided by 365.
// nullopt for a date that does not exist (31 February) or lies after today: such a date is
// refused rather than stored as a negative age.
[[nodiscard]] std::optional<int> ageFromBirthDate(int year, int month, int day, LocalTime now);

}  // namespace zoomaloo
