#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody2D;
class GameObject;

// Every layer: the default mask of queries.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class BodyType2D { Dynamic, Kinematic, Static };

// Force: a push over the next physics step (mass × acceleration). Impulse: an instant change of
// momentum (mass × velocity change).
enum class ForceMode2D { Force, Impulse };

// Whether a query reports trigger (sensor) colliders.
enum class QueryTriggers { Ignore, Collide };

// Identifies a collider in the physics world's table; stale handles resolve to null.
struct ColliderHandle {
    std::uint32_t slot = 0xFFFFFFFFu;
    std::uint32_t generation = 0;

    [[nodiscard]] bool valid() const { return slot != 0xFFFFFFFFu; }
    [[nodiscard]] std::uint64_t key() const {
        return (static_cast<std::uint64_t>(generation) << 32) | slot;
    }
    bool operator==(const ColliderHandle&) const = default;
};

// Result of a ray cast: where the ray met the collider's surface.
struct RaycastHit {
    Vec2 point;
    Vec2 normal;         // surface normal at the hit, facing the ray's origin
    float distance = 0;  // from the origin, in world units
    float fraction = 0;  // distance / cast length
    Collider* collider = nullptr;

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Rigidbody2D* rigidbody() const;
};

}  // namespace engine
