/*
 * Turns a held pointer into cuts: every update while it is held passes its world position to
 * `CutAt`, which probes the physics world there and destroys the link it finds.
 */
#include "game/world/physics_toys/rope_cutter.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace zoomaloo {

void RopeCutter::update() {
    const auto* input = world().system<engine::Input>();
    if (!input || !input->pointerHeld()) return;
    CutAt(input->pointerWorldPosition());
}

bool RopeCutter::CutAt(engine::Vec2 worldPoint) {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return false;
    // A ray of length zero: whatever contains the point.
    auto hit =
        physics->raycast(worldPoint, {0, 1}, 0, engine::kAllLayers, engine::QueryTriggers::Collide);
    if (!hit || !hit->collider) return false;
    engine::GameObject& link = hit->collider->gameObject();
    // A link already waiting to be destroyed is not cut twice, so true means that this call did
    // it.
    if (link.tag() != "Link" || link.destroyPending()) return false;
    world().destroy(&link);
    return true;
}

}  // namespace zoomaloo
