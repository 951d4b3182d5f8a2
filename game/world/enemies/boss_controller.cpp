/*
 * Moves the attack object between random local points for as long as the component is enabled.
 * Enabling starts the loop, wander() picks a point, starts a tween and restarts the clock, and
 * update() calls the other half once the clock runs out.
 */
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
    BossUp();
}

void BossController::onDisable() {
    wandering_ = false;
    // The tween runs on the attack object's transform, so stopping the clock alone would let a
    // started glide run on.
    if (BossAttack) engine::tween::kill(BossAttack->transform());
}

void BossController::BossUp() {
    nextIsUp_ = false;
    wander();
}

void BossController::BossDown() {
    nextIsUp_ = true;
    wander();
}

void BossController::wander() {
    wandering_ = true;
    // The clock starts together with the glide: with kWait equal to kMoveTime, the next point is
    // picked about when the glide arrives.
    clock_ = 0;
    if (!BossAttack) return;
    const float x = random().range(0.0f, kMaxX);
    const float y = random().range(0.0f, kMaxY);
    engine::tween::moveLocal(BossAttack->transform(), {x, y, 0}, kMoveTime);
}

void BossController::update() {
    if (!wandering_) return;
    clock_ += time().deltaTime();
    if (clock_ < kWait) return;
    if (nextIsUp_) {
        BossUp();
    } else {
        BossDown();
    }
}

void BossController::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    BossIdle = map.remap(BossIdle);
    BossAttack = map.remap(BossAttack);
}

void BossController::inspect(engine::Inspector& in) {
    in.field("BossIdle", BossIdle);
    in.field("BossAttack", BossAttack);
    in.op("BossUp", [this] { BossUp(); });
    in.op("BossDown", [this] { BossDown(); });
}

}  // namespace zoomaloo
