/*
 * Makes a fan hop endlessly between its starting height and Hop above it, pausing the tween while
 * the fan is disabled.
 */
#include "game/world/content/cheering_fan.h"

#include "engine/core/game_object.h"
#include "game/world/collectibles/bobbing.h"

namespace zoomaloo {

void CheeringFan::start() {
    hop_ = collectibles::bobLocalY(*this, transform().localPosition().y + Hop, Period, Delay);
}

void CheeringFan::onEnable() {
    collectibles::pauseWhileHidden(hop_, false);
}

void CheeringFan::onDisable() {
    collectibles::pauseWhileHidden(hop_, true);
}

}  // namespace zoomaloo
