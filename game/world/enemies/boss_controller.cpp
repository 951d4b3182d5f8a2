#include "game/world/enemies/boss_controller.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace zoomaloo {

engine::Random& BossController::random() {
    auto* shared = engine::findService<engine::Random>(world());
    return shared ? *shared : ownRandom_;
}

void BossController::onEnable() {
    startRoutine(BossUp());
}

void BossController::onDisable() {
    if (BossAttack) engine::tween::kill(BossAttack->transform());
}

engine::Routine BossController::BossUp() {
    return wander(true);
}

engine::Routine BossController::BossDown() {
    return wander(false);
}

engine::Routine BossController::wander(bool up) {
    if (BossAttack) {
        const float x = random().range(0.0f, kMaxX);
        const float y = random().range(0.0f, kMaxY);
        engine::tween::moveLocal(BossAttack->transform(), {x, y, 0}, kMoveTime);
    }
    co_await engine::WaitForSeconds{kWait};
    // The halves hand over instead of nesting, so the loop never grows a chain of waiters.
    startRoutine(up ? BossDown() : BossUp());
}

void BossController::remapReferences(const engine::CloneMap& map) {
    BossIdle = map.remap(BossIdle);
    BossAttack = map.remap(BossAttack);
}

void BossController::inspect(engine::Inspector& in) {
    in.field("BossIdle", BossIdle);
    in.field("BossAttack", BossAttack);
    in.op("BossUp", [this] { startRoutine(BossUp()); });
    in.op("BossDown", [this] { startRoutine(BossDown()); });
}

}  // namespace zoomaloo
