/*
 * Turns the object about z so that its x axis eases towards the player's position.
 */
#include "game/world/scenery/eye_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

float EyeLook::turnTowards(float from, float to, float factor) {
    // Folds the difference into -180..180: from 350 to 10 gives -340, then +20, so the result
    // passes 360 instead of swinging back.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * std::clamp(factor, 0.0f, 1.0f);
}

void EyeLook::fixedUpdate() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !lm->playerReference) return;
    const engine::Vec3 eye = transform().position();
    const engine::Vec3 player = lm->playerReference->transform().position();
    const float target = std::atan2(player.y - eye.y, player.x - eye.x) / engine::kDegToRad;
    const float now = transform().rotationZ();
    // A step of 0.02 s covers 0.4 of the remaining angle; steps above 0.05 s are clamped and land
    // on the target.
    transform().setEulerAngles({0, 0, turnTowards(now, target, time().deltaTime() * 20)});
}

}  // namespace zoomaloo
