#pragma once

// The upgrade panel: one row per power-up with its level marks, the next level's price and the
// upgrade button, and the berry total. Filled by PowerUpController.UpdateUpgradeUI.

#include <vector>

#include "engine/core/component.h"
#include "game/powerups/level_rows.h"

namespace engine {
class Text;
}

namespace zoomaloo {

class UpgradeManager : public engine::Behaviour<UpgradeManager> {
  public:
    engine::Text* totalBerries = nullptr;
    std::vector<powerups::Upgrades> upgrades = std::vector<powerups::Upgrades>(3);
    int magnetLevel = powerups::kDeclaredLevels[0];
    int flyLevel = powerups::kDeclaredLevels[1];
    int sheildLevel = powerups::kDeclaredLevels[2];

    // Opening: listens to the balance refresh, hides the buttons of rows at their maximum and
    // writes the berry total. Closing: stops listening and stores the rows' mark counts.
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    void EnableUpgradesLevel(int index);
    void DisableUpgradeButton();
    void SavePowerUpLevel();
    // The stored mark count of row 0, 1 or 2 ("MagnetLevel", "FlyLevel", "SheildLevel"); 0 for
    // any other index.
    [[nodiscard]] int GetSavedPowerUpLevel(int index) const;
    void BerriesCountUpdated();
};

// The booster panel around the start of a run: the same rows and behaviour as the upgrade
// panel, without a berry total.
class GamePlayBooster : public engine::Behaviour<GamePlayBooster> {
  public:
    std::vector<powerups::BoostersUpgrades> boosters = std::vector<powerups::BoostersUpgrades>(3);
    int magnetLevel = powerups::kDeclaredLevels[0];
    int flyLevel = powerups::kDeclaredLevels[1];
    int sheildLevel = powerups::kDeclaredLevels[2];

    void onEnable() override { DisableUpgradeButton(); }
    void onDisable() override { SavePowerUpLevel(); }
    void inspect(engine::Inspector& inspector) override;

    void EnableUpgradesLevel(int index);
    void DisableUpgradeButton();
    void SavePowerUpLevel();
    [[nodiscard]] int GetSavedPowerUpLevel(int index) const;
};

namespace powerups {
// The rows' shared steps, for either panel.
void disableRowsAtMaximum(std::vector<Upgrades>& rows);
void saveMarkCounts(const std::vector<Upgrades>& rows);
[[nodiscard]] int savedMarkCount(int index);
}  // namespace powerups

}  // namespace zoomaloo
