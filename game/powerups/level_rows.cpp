/*
 * Draws one power-up row from a level index: the lit marks, then either the next price with its
 * button or the max text. refreshRow stores level + 1 in the row, EnableUpgradesLevel draws the
 * marks from that count, and the price step follows. That order matters, because the marks step
 * can switch the button off and the price step then decides its final state. Nothing is kept
 * between calls except what is written into the row itself.
 */
#include "game/powerups/level_rows.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/ui_access.h"

namespace zoomaloo::powerups {

namespace {

void showMark(engine::Image* mark, bool visible, bool on) {
    if (!mark) return;
    mark->setSprite(on ? kMarkOnSprite : kMarkOffSprite);
    mark->gameObject().setActive(visible);
}

}  // namespace

void EnableUpgradesLevel(Upgrades& row) {
    const int marks = static_cast<int>(row.upgradeLevelsToggle.size());
    for (engine::Image* m : row.upgradeLevelsToggle)
        showMark(m, false, false);
    if (row.upgradedLevel <= 0) return;
    // The count can exceed the marks a row has: with 8 marks and upgradedLevel 10, only 8 are lit
    // and the index stays in range.
    const int lit = std::min(row.upgradedLevel, marks);
    for (int i = 0; i < lit; ++i)
        showMark(row.upgradeLevelsToggle[static_cast<std::size_t>(i)], true, true);
    // With 11 marks and upgradedLevel 3, marks 0 to 2 are lit and mark 3 appears unlit as the next
    // step.
    if (row.upgradedLevel < marks) {
        showMark(row.upgradeLevelsToggle[static_cast<std::size_t>(row.upgradedLevel)], true, false);
        ui::setInteractable(row.upgradeButton, false);
    } else if (marks > 0) {
        showMark(row.upgradeLevelsToggle.back(), true, true);
    }
}

// Reads the count already stored in the row, so refreshRow must have run first for the answer to
// be current.
void disableAtMaximum(Upgrades& row, const PowerUpData& table) {
    // The row's real level against the table's last one (the marks count levels from 1).
    if (row.upgradedLevel - 1 < table.lastLevel()) return;
    ui::setInteractable(row.upgradeButton, false);
    ui::show(row.upgradeButton, false);
    ui::show(row.maxUpgradeText, true);
}

void refreshRow(Upgrades& row, const PowerUpData& table, int level) {
    row.upgradedLevel = level + 1;
    EnableUpgradesLevel(row);
    // With 11 entries lastLevel() is 10: level 9 still reads the price of entry 10, and level 10
    // takes the max branch. The level must not be negative.
    if (level < table.lastLevel()) {
        const int cost = table.upgrades[static_cast<std::size_t>(level + 1)].cost;
        ui::setText(row.priceToUpgrade, engine::formatN0(cost));
        ui::show(row.upgradeButton, true);
        ui::setInteractable(row.upgradeButton, true);
        ui::show(row.maxUpgradeText, false);
    } else {
        ui::setInteractable(row.upgradeButton, false);
        ui::show(row.upgradeButton, false);
        ui::show(row.maxUpgradeText, true);
    }
}

void inspectRows(engine::Inspector& in, const char* name, std::vector<Upgrades>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Upgrades& r = rows[i];
        const std::string at = std::string(name) + "[" + std::to_string(i) + "].";
        in.field(at + "upgradeName", r.upgradeName);
        in.field(at + "upgradeButton", r.upgradeButton);
        in.field(at + "priceToUpgrade", r.priceToUpgrade);
        in.field(at + "upgradedLevel", r.upgradedLevel);
        in.field(at + "maxUpgradeText", r.maxUpgradeText);
        in.field(at + "upgradeLevelsToggle", r.upgradeLevelsToggle);
    }
}

}  // namespace zoomaloo::powerups
