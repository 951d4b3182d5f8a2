#include "game/world/scenery/speed_trail_switch.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {
// A boost lifts the speed well past the top; the ordinary climb to the top never trips this.
constexpr float kBoostMargin = 1.05f;
}  // namespace

bool SpeedTrailSwitch::fast() const {
    if (flyEffect && flyEffect->activeSelf()) return true;
    const LevelManager* lm = LevelManager::Instance;
    return lm && (lm->temporarySpeedFactorActive || lm->Speed > lm->MaximumSpeed * kBoostMargin);
}

void SpeedTrailSwitch::update() {
    if (!trail) return;
    const bool on = fast();
    if (trail->activeSelf() != on) trail->setActive(on);
}

void SpeedTrailSwitch::onDisable() {
    if (trail && trail->activeSelf()) trail->setActive(false);
}

void SpeedTrailSwitch::remapReferences(const engine::CloneMap& map) {
    trail = map.remap(trail);
    flyEffect = map.remap(flyEffect);
}

void SpeedTrailSwitch::inspect(engine::Inspector& in) {
    in.field("trail", trail);
    in.field("flyEffect", flyEffect);
}

}  // namespace zoomaloo
