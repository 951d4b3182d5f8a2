/*
 * Finds the ground with one downward ray, moves and tilts the object to match it, then hands it to
 * the follow target. update() calls Settle() until _stuck is set, after which the object is no
 * longer placed from here.
 */
#include "game/world/scenery/stick_to_hill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/follow_target.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace zoomaloo {

void StickToHill::onCreate() {
    // A target assigned beforehand is kept; otherwise the object's own is used, or one is added.
    if (!followTarget) followTarget = getComponent<engine::FollowTarget>();
    if (!followTarget) followTarget = &gameObject().addComponent<engine::FollowTarget>();
}

void StickToHill::update() {
    if (!_stuck) Settle();
}

bool StickToHill::Settle() {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return false;
    const engine::Vec3 p = transform().position();
    origin = {p.x, p.y + RaycastStartHeight};
    const std::uint32_t mask = world().layers().mask({"Ground"});
    // With the default start 50 up and length 100, ground is found from 50 above the object to 50
    // below it.
    const auto hit = physics->raycast(origin, {0, -1}, RaycastLength, mask);
    if (!hit || !hit->collider) return false;
    groundPoint = hit->point;
    newPosition = {p.x, hit->point.y, p.z};
    transform().setPosition(newPosition);
    // The angle from the object's up axis to the ground's normal, signed by their cross product.
    const float r = transform().rotationZ() * engine::kDegToRad;
    // An unrotated object has up (0, 1). Ground with normal (-0.5, 0.866) gives cross 0.5 and
    // cosine 0.866, so the angle is +30 degrees.
    const engine::Vec2 up{-std::sin(r), std::cos(r)};
    const engine::Vec2 n = hit->normal.normalized();
    cross = up.x * n.y - up.y * n.x;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = std::clamp(up.x * n.x + up.y * n.y, -1.0f, 1.0f);
    slopeAngle = std::acos(cosine) / engine::kDegToRad;
    if (cross < 0) slopeAngle = -slopeAngle;
    transform().setEulerAngles({0, 0, slopeAngle});
    // Comes after the position and angle are set, so following begins from the settled pose.
    if (followTarget) followTarget->followFromHere(hit->gameObject());
    _stuck = true;
    return true;
}

void StickToHill::remapReferences(const engine::CloneMap& map) {
    followTarget = map.remap(followTarget);
    spawnedObject = map.remap(spawnedObject);
}

void StickToHill::inspect(engine::Inspector& in) {
    in.field("RaycastLength", RaycastLength);
    in.field("RaycastStartHeight", RaycastStartHeight);
    in.field("origin", origin);
    in.field("groundPoint", groundPoint);
    in.field("slopeAngle", slopeAngle);
    in.field("cross", cross);
    in.field("newPosition", newPosition);
    in.field("_stuck", _stuck);
}

}  // namespace zoomaloo
