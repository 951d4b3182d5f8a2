/*
 * On each activation, looks straight up for ground and, on a hit, moves the object relative to the
 * ground object found.
 */
#include "game/world/platforms/reposition_on_start_2d.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace zoomaloo {

void RepositionOnStart2D::onEnable() {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return;
    const engine::Vec3 p = transform().position();
    const std::uint32_t ground = world().layers().mask({"Ground"});
    if (ground == 0) return;  // a scene without ground has nothing to snap onto
    const auto hit = physics->raycast({p.x, p.y}, {0, 1}, RaycastLength, ground);
    // The origin is the ground object's own position, not the point the ray struck: ground at (3,
    // 5, 0) with offset (0, 1, 0) puts this object at (3, 6, 0), even if it stood at x 2.5.
    if (hit && hit->collider) Reposition(hit->gameObject().transform().position());
}

void RepositionOnStart2D::Reposition(engine::Vec3 repositionOrigin) {
    transform().setPosition(repositionOrigin + PositionOffset);
}

void RepositionOnStart2D::inspect(engine::Inspector& in) {
    in.field("PositionOffset", PositionOffset);
    in.field("RaycastLength", RaycastLength);
}

}  // namespace zoomaloo
