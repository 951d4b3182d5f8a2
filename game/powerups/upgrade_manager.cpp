/*
 * Drives two panels of power-up rows that share the free functions in `powerups`: opening a panel
 * disables the rows that are at their maximum, and closing it writes each row's mark count to the
 * settings store. Between those two moments a raised level lives in the rows alone, unless
 * SavePowerUpLevel is called directly. The upgrade panel also shows the berry total, which it
 * rewrites on a balance refresh and after a level is enabled.
 */
#include "game/powerups/upgrade_manager.h"

#include "engine/core/inspect.h"
#include "engine/store/settings.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/powerups/power_up_controller.h"
#include "game/run/constants.h"
#include "game/shop/balance_refresh.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace powerups {

namespace {
// Prefers the running controller's table and falls back to the shared one, so a panel opened
// without a controller can still compare its rows.
const PowerUpTable& liveTable() {
    if (PowerUpController* c = PowerUpController::Instance) return c->table();
    return powerUpTable();
}
}  // namespace

// Rows and table entries are paired by position and the shorter list ends the loop: three rows
// against two entries check rows 0 and 1 and leave row 2 as it is.
void disableRowsAtMaximum(std::vector<Upgrades>& rows) {
    const PowerUpTable& t = liveTable();
    for (std::size_t i = 0; i < rows.size() && i < t.powerUpsData.size(); ++i)
        disableAtMaximum(rows[i], t.powerUpsData[i]);
}

void saveMarkCounts(const std::vector<Upgrades>& rows) {
    engine::Settings& s = Constants::Instance().store();
    for (std::size_t i = 0; i < rows.size() && i < std::size(kSavedLevelKeys); ++i)
        s.setInt(kSavedLevelKeys[i], rows[i].upgradedLevel);
}

// The range check comes before the key lookup because the index goes straight into an array. A
// result of 0 therefore means either an unknown index or a level that was never stored.
int savedMarkCount(int index) {
    if (index < 0 || index >= kPowerUpCount) return 0;
    return Constants::Instance().store().getInt(kSavedLevelKeys[index], 0);
}

}  // namespace powerups

// The callback holds a plain `this`, so the listening has to end in onDisable. The total is also
// written here once, since the callback runs only at a later refresh.
void UpgradeManager::onEnable() {
    shop::listenUpdateConstants(*this, [this] { BerriesCountUpdated(); });
    DisableUpgradeButton();
    BerriesCountUpdated();
}

void UpgradeManager::onDisable() {
    shop::stopListeningUpdateConstants(*this);
    SavePowerUpLevel();
}

void UpgradeManager::EnableUpgradesLevel(int index) {
    if (index < 0 || index >= static_cast<int>(upgrades.size())) return;
    powerups::EnableUpgradesLevel(upgrades[static_cast<std::size_t>(index)]);
    BerriesCountUpdated();
}

void UpgradeManager::DisableUpgradeButton() {
    powerups::disableRowsAtMaximum(upgrades);
}

void UpgradeManager::SavePowerUpLevel() {
    powerups::saveMarkCounts(upgrades);
}

int UpgradeManager::GetSavedPowerUpLevel(int index) const {
    return powerups::savedMarkCount(index);
}

void UpgradeManager::BerriesCountUpdated() {
    ui::setText(totalBerries, engine::formatN0(Constants::Instance().TotalBerries()));
}

void UpgradeManager::inspect(engine::Inspector& in) {
    in.field("totalBerries", totalBerries);
    powerups::inspectRows(in, "upgrades", upgrades);
    in.field("magnetLevel", magnetLevel);
    in.field("flyLevel", flyLevel);
    in.field("sheildLevel", sheildLevel);
    in.op("EnableUpgradesLevel", [this](int index) { EnableUpgradesLevel(index); });
    in.op("DisableUpgradeButton", [this] { DisableUpgradeButton(); });
    in.op("SavePowerUpLevel", [this] { SavePowerUpLevel(); });
    in.op("BerriesCountUpdated", [this] { BerriesCountUpdated(); });
}

void GamePlayBooster::EnableUpgradesLevel(int index) {
    if (index < 0 || index >= static_cast<int>(boosters.size())) return;
    powerups::EnableUpgradesLevel(boosters[static_cast<std::size_t>(index)]);
}

void GamePlayBooster::DisableUpgradeButton() {
    powerups::disableRowsAtMaximum(boosters);
}

// Writes the same keys as the upgrade panel, so the panel that saves last decides the stored
// levels: 3 saved there and then 2 saved here leaves 2.
void GamePlayBooster::SavePowerUpLevel() {
    powerups::saveMarkCounts(boosters);
}

int GamePlayBooster::GetSavedPowerUpLevel(int index) const {
    return powerups::savedMarkCount(index);
}

void GamePlayBooster::inspect(engine::Inspector& in) {
    powerups::inspectRows(in, "boosters", boosters);
    in.field("magnetLevel", magnetLevel);
    in.field("flyLevel", flyLevel);
    in.field("sheildLevel", sheildLevel);
    in.op("EnableUpgradesLevel", [this](int index) { EnableUpgradesLevel(index); });
    in.op("DisableUpgradeButton", [this] { DisableUpgradeButton(); });
    in.op("SavePowerUpLevel", [this] { SavePowerUpLevel(); });
}

}  // namespace zoomaloo
