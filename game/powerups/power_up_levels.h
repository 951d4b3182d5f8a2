#pragma once

// The upgrade levels as the game reads them: the player record holds the authoritative level
// of each power-up, the table says what a level costs and how long it lasts, and "PowerUp"
// keeps the upgrade record beside them.

#include "game/powerups/power_up_data.h"

namespace zoomaloo {
class Constants;
}

namespace zoomaloo::powerups {

// Where an unreadable "PowerUp" text is kept before the record is rebuilt.
inline constexpr const char* kUnreadablePowerUpKey = "PowerUp.unreadable";

// Level index of power-up `index` (0 magnet, 1 fly, 2 shield). A stored level outside the
// table (an edited or older save) is clamped to it, written back and logged once, so a bad
// level never reads past the table.
[[nodiscard]] int levelOf(Constants& c, const PowerUpTable& table, int index);

// The duration in seconds of power-up `index` at its current level.
[[nodiscard]] int durationOf(Constants& c, const PowerUpTable& table, int index);

// Publishes Constants.magnetTimer, flyTimer and shieldTimer from the current levels.
void publishDurations(Constants& c, const PowerUpTable& table = powerUpTable());

// The record as the current levels describe it: one entry per table, same order.
[[nodiscard]] PowerUps buildPowerUps(Constants& c, const PowerUpTable& table);
void storePowerUps(Constants& c, const PowerUps& record);

// The first step of every refresh. An absent or empty "PowerUp" is built and stored. A stored
// one that is not JSON, has other names than the table, another count, or a level outside the
// table is kept under kUnreadablePowerUpKey, logged once and rebuilt from the player record.
PowerUps loadPowerUps(Constants& c, const PowerUpTable& table);

// Saves the player record (levels and berries change together, in one write).
void savePlayerRecord();

}  // namespace zoomaloo::powerups
