/*
 * Works out world position, rotation and scale from local values by walking up the parents on each
 * call; no world value is cached. The world setters convert into the parent's space and go through
 * the local setters, which stamp a new version with touch().
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::uint64_t gTransformClock = 0;  // one clock for all transforms: versions never repeat

Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    // Most frames are unturned: cos(±0) is exactly 1 and sin(±0) that same zero.
    const float c = r == 0 ? 1.0f : std::cos(r);
    const float s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::touch() {
    ownVersion_ = ++gTransformClock;
}

// As the clock is shared, the newest change has the largest stamp: if a child has 7 and its parent
// then moves and gets 8, the child reports 8.
std::uint64_t Transform::version() const {
    std::uint64_t v = ownVersion_;
    for (const Transform* p = parent(); p; p = p->parent())
        v = std::max(v, p->ownVersion_);
    return v;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalEulerAngles(Vec3 d) {
    localEuler_ = d;
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

// Scales, rotates, then moves. With origin (10, 0), scale 2 and rotation 90, local (1, 0) becomes
// (2, 0), (0, 2) and then (10, 2). z is only offset.
Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 s = lossyScale();
    const Vec2 scaled{local.x * s.x, local.y * s.y};
    const Vec2 r = rotate(scaled, rotationZ());
    const Vec3 origin = position();
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 origin = position();
    const Vec2 r = rotate(Vec2{world.x - origin.x, world.y - origin.y}, -rotationZ());
    const Vec3 s = lossyScale();
    // An axis scaled to 0 can't be inverted; it gives 0 instead of dividing by zero.
    return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, world.z - origin.z};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

float Transform::rotationZ() const {
    const Transform* p = parent();
    return localEuler_.z + (p ? p->rotationZ() : 0.0f);
}

Vec3 Transform::eulerAngles() const {
    return {localEuler_.x, localEuler_.y, rotationZ()};
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 worldPosition) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
    const Transform* p = parent();
    // Only z is composed: under a parent turned 30 degrees, world 90 is stored as local 60.
    setLocalEulerAngles(
        {worldDegrees.x, worldDegrees.y, worldDegrees.z - (p ? p->rotationZ() : 0.0f)});
}

}  // namespace engine
