/*
 * Carries out power-up purchases and redraws the views that show the levels. Each refresh reloads
 * the stored record, draws its rows and publishes the run durations again, so it can be called
 * alone. The levels drawn come from the player record through levelOf, while powerUps supplies the
 * shop names. UpgradePower changes the player record, saves it, rebuilds the stored upgrade record
 * and only then runs the three refreshes, which therefore see the new level.
 */
#include "game/powerups/power_up_controller.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/online/analytics.h"
#include "game/powerups/power_up_levels.h"
#include "game/powerups/upgrade_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

constexpr float kMaxedOpacity = 0.75f;

// An image or a text drawn at `alpha`, its colour kept.
template <class Graphic>
void setOpacity(Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->setColor(c);
}

}  // namespace

void PowerUpController::start() {
    UpdateUpgradeUI();
    UpdateGamePlayBoosterUI();
    UpdatePowerUpUI();
}

// Replaces powerUps as a whole. It can also write to the store, since loadPowerUps builds the
// record when it is absent or unusable.
void PowerUpController::loadRecords() {
    powerUps = powerups::loadPowerUps(Constants::Instance(), powerUpsData);
}

// The reference points into powerUps or powerUpsData, so it must not be held across loadRecords or
// a purchase, which replace powerUps. The fallback does not check the index; both callers keep it
// within the table.
const std::string& PowerUpController::nameOf(std::size_t i) const {
    return i < powerUps.powerUps.size() ? powerUps.powerUps[i].pName
                                        : powerUpsData.powerUpsData[i].powerName;
}

template <class Row>
void PowerUpController::refreshRows(std::vector<Row>& rows) {
    Constants& c = Constants::Instance();
    // Stops at the shorter list: two rows against three tables leave the third table undrawn, and
    // surplus rows keep what they showed.
    for (std::size_t i = 0; i < rows.size() && i < powerUpsData.powerUpsData.size(); ++i)
        powerups::refreshRow(rows[i], powerUpsData.powerUpsData[i],
                             powerups::levelOf(c, powerUpsData, static_cast<int>(i)));
}

void PowerUpController::UpdateUpgradeUI() {
    loadRecords();
    if (upgradeManager) {
        // Rows come before BerriesCountUpdated because refreshRows makes the button interactable
        // on each row below its maximum, whatever the berry total; button state set earlier would
        // be overwritten.
        refreshRows(upgradeManager->upgrades);
        upgradeManager->BerriesCountUpdated();
    }
    // Outside the check above, so the durations are published even in a scene with no upgrade
    // panel.
    powerups::publishDurations(Constants::Instance(), powerUpsData);
}

void PowerUpController::UpdateGamePlayBoosterUI() {
    loadRecords();
    if (gamePlayBooster) refreshRows(gamePlayBooster->boosters);
    powerups::publishDurations(Constants::Instance(), powerUpsData);
}

// Shop rows have their own type and drawing: they show the level as a number and dim the button at
// the maximum, where the panel rows hide it.
void PowerUpController::UpdatePowerUpUI() {
    loadRecords();
    Constants& c = Constants::Instance();
    for (std::size_t i = 0; i < powerupsUI.size() && i < powerUpsData.powerUpsData.size(); ++i) {
        powerups::PowerupsUI& row = powerupsUI[i];
        const powerups::PowerUpData& d = powerUpsData.powerUpsData[i];
        const int level = powerups::levelOf(c, powerUpsData, static_cast<int>(i));
        ui::setText(row.powerUpName, nameOf(i));
        ui::setText(row.upgradeLevelText, std::to_string(level + 1));
        // The parent of the cost text is shown or hidden, not the text alone, so whatever else
        // sits under that parent goes with it.
        engine::GameObject* costHolder = row.powerUpUpgradeCostText
                                             ? row.powerUpUpgradeCostText->gameObject().parent()
                                             : nullptr;
        // In the built-in table, the magnet at level index 2 shows level 3 and the price of entry
        // 3, 1000 berries.
        if (level < d.lastLevel()) {
            ui::setText(row.powerUpUpgradeCostText,
                        engine::formatN0(d.upgrades[static_cast<std::size_t>(level + 1)].cost));
            ui::show(costHolder, true);
            ui::setInteractable(row.powerUpButton, true);
            setOpacity(row.powerUpButtonImage, 1);
            setOpacity(row.UpgradeButtontext, 1);
            ui::show(row.maxUpgradeText, false);
        } else {
            ui::show(costHolder, false);
            ui::setInteractable(row.powerUpButton, false);
            setOpacity(row.powerUpButtonImage, kMaxedOpacity);
            setOpacity(row.UpgradeButtontext, kMaxedOpacity);
            ui::show(row.maxUpgradeText, true);
        }
    }
    powerups::publishDurations(c, powerUpsData);
}

// Checks come first and leave both records' levels unbought on failure; the charge follows. In the
// built-in table, fly at level 1 with 1200 berries pays the 1000 of entry 2, leaving level 2 and
// 200 berries.
void PowerUpController::UpgradePower(int powerIndex) {
    if (powerIndex < 0 || powerIndex >= static_cast<int>(powerUpsData.powerUpsData.size())) {
        spdlog::error("UpgradePower: no power-up {}", powerIndex);
        return;
    }
    Constants& c = Constants::Instance();
    const powerups::PowerUpData& d =
        powerUpsData.powerUpsData[static_cast<std::size_t>(powerIndex)];
    const int level = powerups::levelOf(c, powerUpsData, powerIndex);
    // The buttons are not interactable at the maximum; a call there (a script, a stale panel)
    // must neither charge nor read past the table.
    if (level >= d.lastLevel()) return;
    const int cost = d.upgrades[static_cast<std::size_t>(level + 1)].cost;
    // A total equal to the price is enough; only a smaller one brings up the notice.
    if (c.TotalBerries() < cost) {
        if (LevelManager::Instance) LevelManager::Instance->EnableNotEnoughBerriesGO("berries");
        return;
    }
    // Named by the power-up, valued by the level it leaves.
    analytics::logEvent("Powerup_Upgrade", nameOf(static_cast<std::size_t>(powerIndex)),
                        std::int64_t{level});
    // Taken before the charge, because the menu animation below needs the old total as its
    // starting figure.
    const int before = c.TotalBerries();
    PlayerData& r = c.record();
    r.normalise();
    // Written from the level that levelOf has already clamped, so the new value is at most
    // lastLevel().
    r.PowerupLevels[static_cast<std::size_t>(powerIndex)] = level + 1;
    r.Berries -= cost;
    // One save for both changes: a crash between them can neither grant nor charge alone.
    powerups::savePlayerRecord();
    // Must follow the change of level. loadPowerUps checks names and ranges but does not compare
    // levels with the player's, so a record left at the old level would load without complaint.
    powerUps = powerups::buildPowerUps(c, powerUpsData);
    powerups::storePowerUps(c, powerUps);
    shop::playSound(AudioManager::ClipType::purchase);
    shop::UpdateConstants(world());
    // The menu's berry figure counts down to the new total over a second.
    LevelManager* lm = LevelManager::Instance;
    MenuManager* menu = MenuManager::instance;
    // Only the animation depends on these objects; without them the purchase is already saved and
    // the refreshes below still run.
    if (lm && menu && menu->berriesText) {
        lm->myInt = before;
        lm->AnimatedCountAnimation(c.TotalBerries(), menu->berriesText);
    }
    UpdateGamePlayBoosterUI();
    UpdateUpgradeUI();
    // The shop's rows show the same level and price.
    UpdatePowerUpUI();
}

void PowerUpController::inspect(engine::Inspector& in) {
    for (std::size_t i = 0; i < powerUpsData.powerUpsData.size(); ++i)
        in.field("powerUpsData[" + std::to_string(i) + "].powerName",
                 powerUpsData.powerUpsData[i].powerName);
    in.field("upgradeManager", upgradeManager);
    in.field("gamePlayBooster", gamePlayBooster);
    for (std::size_t i = 0; i < powerUps.powerUps.size(); ++i) {
        const std::string at = "powerUps.powerUps[" + std::to_string(i) + "].";
        in.field(at + "pName", powerUps.powerUps[i].pName);
        in.field(at + "level", powerUps.powerUps[i].level);
    }
    in.op("UpdateUpgradeUI", [this] { UpdateUpgradeUI(); });
    in.op("UpdateGamePlayBoosterUI", [this] { UpdateGamePlayBoosterUI(); });
    in.op("UpdatePowerUpUI", [this] { UpdatePowerUpUI(); });
    // This runs the real purchase, with the same checks, charge and save as a button press.
    in.op("UpgradePower", [this](int powerIndex) { UpgradePower(powerIndex); });
}

}  // namespace zoomaloo
