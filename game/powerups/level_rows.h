#pragma once

// The rows of the two level panels (the upgrade panel and the booster panel): one row per
// power-up with its level marks, price and upgrade button. Both panels show the same rows the
// same way; the functions here are that shared behaviour.

#include <string>
#include <vector>

#include "game/powerups/power_up_data.h"

namespace engine {
class GameObject;
class Image;
class Inspector;
class Text;
}  // namespace engine

namespace zoomaloo::powerups {

inline constexpr const char* kMarkOnSprite = "ui/level_mark_on";
inline constexpr const char* kMarkOffSprite = "ui/level_mark_off";

// One row of a level panel.
struct Upgrades {
    engine::Text* upgradeName = nullptr;
    engine::GameObject* upgradeButton = nullptr;
    engine::Text* priceToUpgrade = nullptr;
    int upgradedLevel = 0;  // marks lit: level index + 1
    engine::GameObject* maxUpgradeText = nullptr;
    std::vector<engine::Image*> upgradeLevelsToggle;  // the level marks, on or off
};
using BoostersUpgrades = Upgrades;

// The stored mark counts of the three rows.
inline constexpr const char* kSavedLevelKeys[kPowerUpCount] = {"MagnetLevel", "FlyLevel",
                                                               "SheildLevel"};

// Hides every mark, lights marks 0 .. upgradedLevel - 1 and shows the next one unlit (the
// button waits for the price step); with every mark lit the last one stays on.
void EnableUpgradesLevel(Upgrades& row);
// Writes a row for power-up level `level` of `table`: the real level's marks (never a stored
// count), the next level's price with an interactable button, or the max text at the top.
void refreshRow(Upgrades& row, const PowerUpData& table, int level);
// At the table's last level the button is hidden and the max text shown.
void disableAtMaximum(Upgrades& row, const PowerUpData& table);

void inspectRows(engine::Inspector& in, const char* name, std::vector<Upgrades>& rows);

}  // namespace zoomaloo::powerups
