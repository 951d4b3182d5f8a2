#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeList;
struct ShapeFrame;

// Base of every 2D collider. A live collider puts its shapes on the nearest Rigidbody2D up the
// tree (its own object first); without one it gets a static body of its own that follows the
// object's transform. The object's layer decides what it meets (World::layers()), its scale is
// applied to the shape. Disabling the collider (or its object) ends its contacts at once: the
// partners receive their exit events before setEnabled/setActive returns.
//
// Copies (World::instantiate) carry the settings only; the copy builds its own shapes when it
// goes live.
class Collider : public Component {
  public:
    Collider() { addKind(kKindCollider); }
    ~Collider() override;

    // A trigger reports overlaps (onTriggerEnter/Exit) and pushes nothing.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    [[nodiscard]] float friction() const { return friction_; }
    void setFriction(float friction);
    // Restitution: 0 = no bounce, 1 = keeps all its speed.
    [[nodiscard]] float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Used for the body's mass distribution; the body's mass setting scales the total.
    [[nodiscard]] float density() const { return density_; }
    void setDensity(float density);
    // Shape centre in the object's local space (before scale).
    [[nodiscard]] Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // World-space box around the shapes; empty (zero size at the object) while not live.
    [[nodiscard]] Bounds bounds() const;
    // The body the collider is on (or was on last, while disabled); null on a static body of
    // its own.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return rt_.rigidbody; }
    [[nodiscard]] bool overlapPoint(Vec2 worldPoint) const;
    // Touching now, as of the last physics step.
    [[nodiscard]] bool isTouching(const Collider& other) const;
    [[nodiscard]] ColliderHandle handle() const { return rt_.handle; }
    // Fixtures on the body while live (several for capsules, concave polygons).
    [[nodiscard]] const std::vector<b2Fixture*>& fixtures() const { return rt_.fixtures; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  protected:
    // Appends the collider's pieces in body space.
    virtual void buildShapes(ShapeList& out, const ShapeFrame& frame) const = 0;
    // After a shape setting changed: reshapes the live fixtures, keeping contacts when the pieces
    // keep their kind and number.
    void shapeChanged();
    [[nodiscard]] PhysicsWorld* physics() const { return rt_.physics; }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactListener;
    friend class DestructionListener;

    // Runtime state: never copied, so that a copy starts without Box2D objects.
    struct Runtime {
        PhysicsWorld* physics = nullptr;
        ColliderHandle handle;
        b2Body* body = nullptr;            // the body the fixtures are on
        Rigidbody2D* rigidbody = nullptr;  // null when on its own static body; kept on detach
        bool ownBody = false;
        std::uint64_t writtenVersion = 0;  // own body: transform version last synced
        Vec3 scale{1, 1, 1};
        int layer = -1;
        std::uint32_t layerMask = 0;
        std::vector<b2Fixture*> fixtures;

        // Room for the usual pieces (a capsule makes three) while the collider is made (a scene
        // load), so that enabling it later (a pooled obstacle shown mid-run) does not allocate.
        Runtime() { fixtures.reserve(3); }
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    void attach();
    void detach();
    void createFixtures();
    [[nodiscard]] ShapeFrame frameOnBody() const;
    // Called by the physics world before each step; true when the broad phase must look for new
    // pairs.
    bool syncOwnBody();
    void syncFilter();

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;
    Vec2 offset_{};
    Runtime rt_;
};
template <>
inline constexpr unsigned kKindOf<Collider> = kKindCollider;

}  // namespace engine
