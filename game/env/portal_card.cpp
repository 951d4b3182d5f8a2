/*
 * Turns a portal's unlock state into a caption and a bar fill, and returns that state so the
 * caller can pick its buttons.
 */
#include "game/env/portal_card.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

void fill(engine::Image* bar, float amount) {
    if (bar) bar->setFillAmount(amount);
}

}  // namespace

float portalProgress(int level, int unlockLevel) {
    // An unlock level of -1 or less would make the divisor below zero or negative.
    if (unlockLevel + 1 <= 0) return 1;
    // With unlock level 9, level 5 gives 5 / 10 = 0.5 and level 9 gives 0.9; the bar fills up at
    // level 10.
    return std::clamp(static_cast<float>(level) / static_cast<float>(unlockLevel + 1), 0.0f, 1.0f);
}

bool showEarnedPortal(const Constants& constants, Constants::portals portal, int unlockLevel,
                      engine::Text* caption, engine::Image* bar) {
    if (constants.isPortalUnlocked(portal)) {
        ui::setText(caption, "Unlocked");
        fill(bar, 1);
        return true;
    }
    ui::setText(caption, "Unlocks after Level " + std::to_string(unlockLevel));
    fill(bar, portalProgress(constants.record().MissionNumber, unlockLevel));
    return false;
}

bool showBoughtPortal(const Constants& constants, Constants::portals portal, engine::Text* caption,
                      engine::Image* bar) {
    const bool unlocked = constants.isPortalUnlocked(portal);
    if (unlocked) ui::setText(caption, "Unlocked");
    fill(bar, unlocked ? 1.0f : 0.0f);
    return unlocked;
}

}  // namespace zoomaloo
