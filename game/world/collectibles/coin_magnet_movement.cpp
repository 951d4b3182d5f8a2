/*
 * Pulls a berry towards the player while the run's magnet is on. Each physics step first decides
 * whether the berry is caught, then moves it; magnetActive latches the catch until onEnable clears
 * it and restores the position saved by onCreate.
 */
#include "game/world/collectibles/coin_magnet_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {
// Falls back to the spawned player object while no player reference is set; the result may be
// null.
engine::GameObject* playerObject(const LevelManager& lm) {
    if (lm.playerReference) return &lm.playerReference->gameObject();
    return lm.newPlayerObj;
}
}  // namespace

void CoinMagnetMovement::onCreate() {
    initPosition = transform().localPosition();
}

void CoinMagnetMovement::onEnable() {
    magnetActive = false;
    transform().setLocalPosition(initPosition);
}

void CoinMagnetMovement::fixedUpdate() {
    const LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (!lm->isMagnetTimerOn && !magnetActive) return;
    engine::GameObject* player = playerObject(*lm);
    const engine::Vec3 here = transform().position();
    if (!magnetActive) {
        if (!player) return;
        const float distance = engine::Vec3::distance(player->transform().position(), here);
        // Compares squares: at 14 units 196 is below 200 and the berry is caught, at 15 units 225
        // is not.
        if (distance * distance >= kPullRadiusSquared) return;
        magnetActive = true;
    }
    if (!player) return;
    // At speed 10 and a 0.02 s step the berry moves at most 0.4 units.
    transform().setPosition(engine::moveTowards(here, player->transform().position(),
                                                2 * lm->Speed * time().fixedDeltaTime()));
}

void CoinMagnetMovement::inspect(engine::Inspector& in) {
    in.field("magnetActive", magnetActive);
    in.field("initPosition", initPosition);
}

}  // namespace zoomaloo
