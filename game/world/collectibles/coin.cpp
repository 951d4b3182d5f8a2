/*
 * Adds PointsToAdd to the game manager's score on pickup; without a game manager the pickup scores
 * nothing.
 */
#include "game/world/collectibles/coin.h"

#include "engine/core/inspect.h"
#include "framework/core/game_manager.h"

namespace zoomaloo {

void Coin::ObjectPicked() {
    if (auto* gm = framework::GameManager::instance())
        gm->addPoints(static_cast<float>(PointsToAdd));
}

void Coin::inspect(engine::Inspector& in) {
    PickableObject::inspect(in);
    in.field("PointsToAdd", PointsToAdd);
}

}  // namespace zoomaloo
