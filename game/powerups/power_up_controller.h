#pragma once

// Reads the upgrade tables, publishes the current power-up durations for the run, performs an
// upgrade and refreshes the three views of the levels: the upgrade panel, the booster panel and
// the shop's power-up rows. One per game scene.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/powerups/power_up_data.h"
#include "game/powerups/powerups_ui.h"

namespace zoomaloo {

class UpgradeManager;
class GamePlayBooster;

class PowerUpController : public engine::Behaviour<PowerUpController> {
  public:
    static inline engine::WorldInstance<PowerUpController> Instance;

    // The three tables (magnet, fly, shield); the shipped asset unless a scene sets others.
    powerups::PowerUpTable powerUpsData = powerups::powerUpTable();
    UpgradeManager* upgradeManager = nullptr;
    GamePlayBooster* gamePlayBooster = nullptr;
    powerups::PowerUps powerUps;
    // The shop's rows of the upgrade page, filled by UpdatePowerUpUI.
    std::vector<powerups::PowerupsUI> powerupsUI;

    void onCreate() override { Instance.claim(*this); }
    void onDestroy() override { Instance.release(*this); }
    // Fills both level panels once (and so publishes the durations).
    void start() override;
    void inspect(engine::Inspector& inspector) override;

    [[nodiscard]] const powerups::PowerUpTable& table() const { return powerUpsData; }

    // Each refresh reads the stored record first and republishes the three durations.
    void UpdateUpgradeUI();
    void UpdateGamePlayBoosterUI();
    void UpdatePowerUpUI();
    // Buys the next level of power-up 0 (magnet), 1 (fly) or 2 (shield): with too few berries
    // only the not-enough-berries notice shows; otherwise the level and the berries change in
    // one save of the player record. A power-up at its maximum, or another index, does nothing.
    void UpgradePower(int powerIndex);

  private:
    void loadRecords();
    // Lights the marks and prices of a level panel's rows (upgrade or booster panel).
    template <class Row>
    void refreshRows(std::vector<Row>& rows);
    // The stored record's name of power-up i (the table's name when the record lacks it).
    [[nodiscard]] const std::string& nameOf(std::size_t i) const;
};

}  // namespace zoomaloo
