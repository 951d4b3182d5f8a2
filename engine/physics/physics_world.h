#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/shape_list.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2BodyDef;
struct b2Vec2;
struct b2Transform;

namespace engine {

class World;
class Collider;
class Rigidbody2D;
class Joint2D;

// The 2D physics of a world (world.addSystem<PhysicsWorld>()). Steps Box2D once per fixed step
// of the world clock, so a time scale of 0 freezes it. Before a step, bodies whose transforms
// code moved are put where the transforms are; after it, moving bodies write their poses back
// and the contact events gathered during the step are delivered to every live component of both
// objects (triggers: onTriggerEnter/Exit; solid contacts: onCollisionEnter/Exit). Handlers may
// create, destroy, enable or disable anything. Add the system before the first body or collider
// is created: components made without it stay inert (with one warning).
class PhysicsWorld final : public WorldSystem {
  public:
    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    void setIterations(int velocity, int position) {
        velocityIterations_ = velocity;
        positionIterations_ = position;
    }
    // On (the default): a ray that starts inside a collider hits it at distance 0.
    [[nodiscard]] bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void setQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

    // ---- Queries (any time outside a step; layerMask is a bit per layer) -----------------------
    // The closest hit along the ray within `distance` (0: what contains the origin).
    [[nodiscard]] std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction,
                                                    float distance = kInfiniteDistance,
                                                    std::uint32_t layerMask = kAllLayers,
                                                    QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit, nearest first; returns their number. `out` is cleared first.
    int raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit>& out,
                   std::uint32_t layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider found overlapping the area (null: none).
    [[nodiscard]] Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    [[nodiscard]] Collider* overlapCircle(Vec2 center, float radius,
                                          std::uint32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Ignore);
    [[nodiscard]] Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // All overlapping colliders (each once); returns their number. `out` is cleared first.
    int overlapPointAll(Vec2 point, std::vector<Collider*>& out,
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    int overlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out,
                         std::uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    int overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider*>& out,
                      std::uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);

    // Whether two colliders touch, as of the last step.
    [[nodiscard]] bool touching(const Collider& a, const Collider& b);
    [[nodiscard]] int bodyCount() const;
    [[nodiscard]] int contactCount() const;
    [[nodiscard]] b2World& box2d() { return *b2_; }

    static constexpr float kInfiniteDistance = 1.0e7f;

    // ---- WorldSystem ---------------------------------------------------------------------------
    void fixedStep(float dt) override;
    // Places interpolated bodies between their last two steps.
    void frame(float dt) override;
    void componentDestroyed(Component& component) override;
    void sceneUnloaded() override;

  private:
    friend class Collider;
    friend class Rigidbody2D;
    friend class Joint2D;
    friend class ContactListener;
    friend class DestructionListener;

    struct ContactEvent {
        enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
        Kind kind = Kind::TriggerEnter;
        ColliderHandle a, b;
        std::uint8_t pointCount = 0;
        Vec2 points[2];
        Vec2 normal;  // from a towards b
        Vec2 velocityA, velocityB;
    };
    struct ColliderSlot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };

    // Components
    void bind(World& world) { world_ = &world; }
    ColliderHandle registerCollider(Collider& c);
    void unregisterCollider(Collider& c);
    [[nodiscard]] Collider* resolve(ColliderHandle h) const;
    void registerBody(Rigidbody2D& rb);
    void unregisterBody(Rigidbody2D& rb);
    void forgetRigidbody(Rigidbody2D& rb);
    void requestMove(Rigidbody2D& rb) { movers_.push_back(&rb); }
    void registerJoint(Joint2D& j);
    void unregisterJoint(Joint2D& j);
    void requestJoint(Joint2D& j);
    b2Body* createBody(const b2BodyDef& def);
    void destroyBody(b2Body* body);
    [[nodiscard]] b2Body* groundBody() const { return ground_; }
    [[nodiscard]] ShapeList& shapeScratch() { return shapes_; }
    [[nodiscard]] std::vector<b2Vec2>& chainScratch() { return chainScratch_; }
    [[nodiscard]] std::vector<Collider*>& colliderScratch() { return colliderScratch_; }
    // Contact changes outside a step (a body type change) may be undone by the next step.
    void setSoftChanges(bool on) { softChanges_ = on; }
    void bodyTypeChanged(b2Body& body);
    void triggerChanged(Collider& c);
    // A collider lost its fixtures: its pending exits must not wait for a step, and its
    // kinematic overlaps end.
    void releasePairs(ColliderHandle h);
    [[nodiscard]] bool layersCollide(int a, int b) const;

    // Contacts
    void beginContact(b2Fixture* fa, b2Fixture* fb, const Vec2* points, int pointCount,
                      Vec2 normal);
    void endContact(b2Fixture* fa, b2Fixture* fb);
    void markEnding(ContactPairs::Entry& e);
    void resolveEndings();
    void kinematicOverlapPass();
    void overlapFound(Collider& a, Collider& b);
    // Delivers everything queued; re-entrant calls return at once (the outer loop continues).
    void deliverEvents();
    // Delivers what is queued about a collider that is about to be freed, even mid-delivery.
    void flushEventsOf(ColliderHandle h);
    void dispatch(const ContactEvent& e);
    void deliverTo(ColliderHandle receiver, ColliderHandle other, const ContactEvent& e,
                   bool receiverIsA);

    // Queries
    template <class Fn>
    void forEachOverlap(const b2Shape& shape, const b2Transform& xf, std::uint32_t layerMask,
                        QueryTriggers triggers, Fn&& fn);
    [[nodiscard]] bool accepts(const b2Fixture* f, std::uint32_t layerMask,
                               QueryTriggers triggers) const;

    std::unique_ptr<b2World> b2_;
    std::unique_ptr<class ContactListener> listener_;
    std::unique_ptr<class DestructionListener> destruction_;
    World* world_ = nullptr;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesStartInColliders_ = true;

    std::vector<ColliderSlot> colliders_;
    std::vector<std::uint32_t> freeColliderSlots_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Rigidbody2D*> movers_;  // movePosition/moveRotation for the next step
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> pendingJoints_;

    ContactPairs pairs_;
    std::vector<ContactEvent> events_;
    std::array<std::uint32_t, 32> matrix_{};  // collision matrix as of the last step
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ending_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlapPairs_;
    std::vector<Rigidbody2D*> kinematicScratch_;
    std::size_t nextEvent_ = 0;
    bool delivering_ = false;
    bool softChanges_ = false;
    bool stepping_ = false;
    std::uint32_t stepIndex_ = 0;

    ShapeList shapes_;
    std::vector<b2Vec2> chainScratch_;
    std::vector<Collider*> colliderScratch_;
    std::vector<Collider*> queryScratch_;
};

}  // namespace engine
