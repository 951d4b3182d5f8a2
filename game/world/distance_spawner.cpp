/*
 * Lays out a row of pooled objects that travel along the spawner's negative x axis. update() calls
 * CheckSpawn() each frame, which waits until the last object has moved on by half its width and
 * then has DistanceSpawn() place the next one behind it, edge to edge plus a gap.
 * lastSpawnedObject_ and nextSpawnDistance_ carry the row from one spawn to the next; with no last
 * object a new row starts near the spawner.
 */
#include "game/world/distance_spawner.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "framework/pools/poolable_object.h"
#include "game/world/moving_object.h"

namespace zoomaloo {

namespace {
// Rotates (x, y) about z by the spawner's world rotation.
engine::Vec3 rotateZ(engine::Vec3 v, float degrees) {
    // At 90 degrees the travel direction (-1, 0) becomes (0, -1), so a turned spawner sends its
    // objects downwards.
    const float r = degrees * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void DistanceSpawner::start() {
    lastSpawnedObject_ = nullptr;
    nextSpawnDistance_ = 0;
}

void DistanceSpawner::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    // A copy starts a row of its own instead of measuring from the original's last object.
    lastSpawnedObject_ = nullptr;
}

void DistanceSpawner::update() {
    CheckSpawn();
}

engine::Vec3 DistanceSpawner::randomGap() {
    engine::Random& r = random();
    return {r.range(MinimumGap.x, MaximumGap.x), r.range(MinimumGap.y, MaximumGap.y),
            r.range(MinimumGap.z, MaximumGap.z)};
}

void DistanceSpawner::CheckSpawn() {
    if (mayOnlySpawnInProgressNow()) {
        // Forgetting the last object makes the row start afresh at the spawner once spawning is
        // allowed again.
        lastSpawnedObject_ = nullptr;
        return;
    }
    if (!lastSpawnedObject_ || !lastSpawnedObject_->activeInHierarchy()) {
        DistanceSpawn(transform().position() + randomGap());
        return;
    }
    const engine::Vec3 local =
        transform().inverseTransformPoint(lastSpawnedObject_->transform().position());
    // Measured in the spawner's own space, so its rotation does not matter. A last object 10 wide
    // has nextSpawnDistance_ 5, and the next one is spawned once its centre is beyond -5, when its
    // trailing edge has passed the spawner.
    if (local.x < -nextSpawnDistance_) DistanceSpawn(transform().position());
}

void DistanceSpawner::DistanceSpawn(engine::Vec3 spawnPosition) {
    // This position is final only when there is no last object; otherwise it is worked out anew
    // below.
    engine::GameObject* o = Spawn(spawnPosition, false);
    if (!o) {
        lastSpawnedObject_ = nullptr;
        nextSpawnDistance_ = random().range(MinimumGap.x, MaximumGap.x);
        return;
    }
    auto* poolable = o->getComponent<framework::PoolableObject>();
    if (!poolable) {
        spdlog::error("{} is trying to spawn objects that don't have a PoolableObject component.",
                      gameObject().name());
        return;
    }
    const float spawnerAngle = transform().rotationZ();
    if (SpawnRotatedToDirection) {
        engine::Vec3 e = o->transform().eulerAngles();
        o->transform().setEulerAngles({e.x, e.y, e.z + spawnerAngle});
    }
    auto* mover = o->getComponent<MovingObject>();
    if (mover) mover->SetDirection(rotateZ({-1, 0, 0}, spawnerAngle));

    if (lastSpawnedObject_) {
        // Edge to edge with the last object, then the gap.
        const float lastX =
            transform().inverseTransformPoint(lastSpawnedObject_->transform().position()).x;
        const float wLast =
            lastSpawnedObject_->getComponent<framework::PoolableObject>()
                ? lastSpawnedObject_->getComponent<framework::PoolableObject>()->Size().x
                : 0.0f;
        const float wNew = poolable->Size().x;
        const engine::Vec3 right = rotateZ({1, 0, 0}, spawnerAngle);
        // Measuring from where the last object really is keeps frame-time overshoot out of the
        // gaps. With the last centre at -5.2 and widths 10 and 6, the new centre goes to -5.2 + 5
        // + 3 = 2.8, so both edges meet at -0.2.
        o->transform().setPosition(transform().position() + right * (lastX + wLast / 2 + wNew / 2));

        if (GapOrigin == GapOrigins::LastSpawnedObject) {
            engine::Random& r = random();
            const engine::Vec3 lastInNew =
                o->transform().inverseTransformPoint(lastSpawnedObject_->transform().position());
            gap_.x = r.range(MinimumGap.x, MaximumGap.x);
            // Adding the last object's offset makes heights build on each other. For an unscaled
            // object, a last one 2 higher and a draw of -0.5 give a step of 1.5 up, ending 0.5
            // below the last.
            gap_.y = lastInNew.y + r.range(MinimumGap.y, MaximumGap.y);
            gap_.z = lastInNew.z + r.range(MinimumGap.z, MaximumGap.z);
            // Along the object's own axes, unscaled: a scaled object steps by the gap itself.
            o->transform().translate(rotateZ(gap_, o->transform().rotationZ()));
            const engine::Vec3 relative = o->transform().position() - transform().position();
            o->transform().setPosition(
                transform().position() +
                rotateZ(ClampedPositionRelative(relative, {}), spawnerAngle));
        } else {
            engine::Random& r = random();
            const float gapX = r.range(MinimumGap.x, MaximumGap.x);
            // Here the height counts from the spawner's line, not from the last object, so it
            // cannot drift and needs no clamping.
            const float height = kHeightSteps[r.range(0, 3)];
            gap_ = {gapX, height, 0};
            o->transform().setPosition(o->transform().position() +
                                       rotateZ({gapX, height, 0}, spawnerAngle));
        }
        if (mover) mover->Move();
    }
    poolable->TriggerOnSpawnComplete();
    reactivateChildren(*o);
    // Replaced only now, because the placement above still measures from the previous object.
    lastSpawnedObject_ = o;
    nextSpawnDistance_ = poolable->Size().x / 2;
}

engine::Vec3 DistanceSpawner::ClampedPosition(engine::Vec3 p) const {
    // std::clamp needs its upper limit to be no lower than the lower one. With a minimum of 2 and
    // a maximum of -1, std::max makes both limits 2.
    return {p.x, std::clamp(p.y, MinimumYClamp, std::max(MinimumYClamp, MaximumYClamp)),
            std::clamp(p.z, MinimumZClamp, std::max(MinimumZClamp, MaximumZClamp))};
}

engine::Vec3 DistanceSpawner::ClampedPositionRelative(engine::Vec3 p, engine::Vec3 rel) const {
    // rel moves both limits together: -4 to 4 with rel.y 3 becomes -1 to 7.
    const float yLo = MinimumYClamp + rel.y, yHi = std::max(yLo, MaximumYClamp + rel.y);
    const float zLo = MinimumZClamp + rel.z, zHi = std::max(zLo, MaximumZClamp + rel.z);
    return {p.x, std::clamp(p.y, yLo, yHi), std::clamp(p.z, zLo, zHi)};
}

void DistanceSpawner::inspect(engine::Inspector& in) {
    Spawner::inspect(in);
    in.field("GapOrigin", GapOrigin);
    in.field("MinimumGap", MinimumGap);
    in.field("MaximumGap", MaximumGap);
    in.field("MinimumYClamp", MinimumYClamp);
    in.field("MaximumYClamp", MaximumYClamp);
    in.field("MinimumZClamp", MinimumZClamp);
    in.field("MaximumZClamp", MaximumZClamp);
    in.field("SpawnRotatedToDirection", SpawnRotatedToDirection);
    in.field("lastSpawnedObject", lastSpawnedObject_);
    in.op("CheckSpawn", [this] { CheckSpawn(); });
}

}  // namespace zoomaloo
