/*
 * Asks the level manager for a temporary speed boost on pickup, passing the factor and the
 * duration; without a level manager nothing happens.
 */
#include "game/world/collectibles/speed_bonus.h"

#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void SpeedBonus::ObjectPicked() {
    if (LevelManager::Instance)
        LevelManager::Instance->TemporarilyMultiplySpeed(SpeedFactor, EffectDuration);
}

void SpeedBonus::inspect(engine::Inspector& in) {
    PickableObject::inspect(in);
    in.field("SpeedFactor", SpeedFactor);
    in.field("EffectDuration", EffectDuration);
}

}  // namespace zoomaloo
