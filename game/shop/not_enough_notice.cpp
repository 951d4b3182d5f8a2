/*
 * Raises the shop's shortage notices through LevelManager when there is one; without it, a berry
 * shortage only logs a warning.
 */
#include "game/shop/not_enough_notice.h"

#include <spdlog/spdlog.h>

#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo::shop {

void ShowNotEnoughBerries(engine::World& /*world*/) {
    if (LevelManager* lm = LevelManager::Instance) {
        lm->EnableNotEnoughBerriesGO("berries");
        return;
    }
    spdlog::warn("not enough berries (no run controller to show the notice)");
}

void ShowNotEnoughStickers(engine::World& /*world*/) {
    if (LevelManager* lm = LevelManager::Instance) ui::show(lm->notEnoughStickersGO, true);
    // Outside the condition, so the sound plays even when there is no panel to show.
    playSound(AudioManager::ClipType::noberries);
}

}  // namespace zoomaloo::shop
