/*
 * Moves the ring to the player plus Offset and turns it by elapsed time, so -360 degrees per
 * second is one turn a second at any frame rate. Without a player it turns where it is.
 */
#include "game/run/powerups/ring_of_fire.h"

#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void RingOfFire::lateUpdate() {
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->playerReference)
        transform().setPosition(lm->playerReference->transform().position() + Offset);
    engine::Vec3 e = transform().localEulerAngles();
    e.z += DegreesPerSecond * time().deltaTime();
    transform().setLocalEulerAngles(e);
}

}  // namespace zoomaloo
