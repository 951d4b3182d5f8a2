#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties it to another
// body (`connectedBody`), or to a fixed point of the world when that is null. The Box2D joint is
// made at the next physics step after the joint goes live or its settings change, so a freshly
// instantiated joint can still be pointed at its partner in the same frame. When the connected
// body is destroyed the joint breaks (a cut rope falls) until another body is connected.
class Joint2D : public Component {
  public:
    Joint2D() { addKind(kKindJoint2D); }

    [[nodiscard]] Rigidbody2D* connectedBody() const { return connectedBody_; }
    void setConnectedBody(Rigidbody2D* body);
    // Anchor on this body, in the object's local space.
    [[nodiscard]] Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // Anchor on the connected body (its local space), or a world point without one.
    [[nodiscard]] Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    // On: the connected anchor is computed from where `anchor` is when the joint is made.
    [[nodiscard]] bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies collide with each other.
    [[nodiscard]] bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    [[nodiscard]] bool broken() const { return rt_.broken; }
    [[nodiscard]] b2Joint* joint() const { return rt_.joint; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const CloneMap& map) override;
    void inspect(Inspector& inspector) override;

  protected:
    struct Frame {
        b2Body* own = nullptr;
        b2Body* connected = nullptr;        // the world's ground body without a connected body
        float ownAnchor[2] = {0, 0};        // in the own body's space
        float connectedAnchor[2] = {0, 0};  // in the connected body's space
        bool collide = false;
    };
    virtual b2Joint* createJoint(b2World& world, const Frame& frame) = 0;
    // Settings changed: remake the Box2D joint at the next step.
    void rebuild();

  private:
    friend class PhysicsWorld;
    friend class DestructionListener;

    struct Runtime {
        PhysicsWorld* physics = nullptr;
        b2Joint* joint = nullptr;
        bool pending = false;
        bool broken = false;

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    // Returns false while a body is missing (tried again next step).
    bool tryCreate();
    void destroyJoint();
    // Box2D destroyed the joint with one of its bodies.
    void jointGone();

    Rigidbody2D* connectedBody_ = nullptr;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    Runtime rt_;
};
template <>
inline constexpr unsigned kKindOf<Joint2D> = kKindJoint2D;

}  // namespace engine
