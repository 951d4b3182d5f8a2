#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

// A solid (non-trigger) contact as one side sees it; passed to onCollisionEnter/Exit of every
// component of the receiving object. Exit events carry no contact points.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Collider* otherCollider = nullptr;  // the receiving side's own collider
    GameObject* gameObject = nullptr;   // the other collider's object
    Rigidbody2D* rigidbody = nullptr;   // the other body, null for a collider without one
    std::array<Vec2, 2> points{};       // world contact points, `contactCount` of them
    int contactCount = 0;
    Vec2 normal;            // from the other collider towards the receiver
    Vec2 relativeVelocity;  // the other's velocity minus the receiver's, when the contact began
};

}  // namespace engine
