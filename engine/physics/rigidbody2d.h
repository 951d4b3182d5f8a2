#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace engine {

class PhysicsWorld;

// A 2D physics body. Colliders on its object and on its children (down to the next body) move
// with it. The body follows its transform when code moves the transform, and writes its pose back
// to the transform after every physics step. Angles are degrees, angular velocity degrees per
// second. Setting velocity or forces before the body exists is kept and applied when it does.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
  public:
    Rigidbody2D() { addKind(kKindRigidbody2D); }
    explicit Rigidbody2D(BodyType2D type) : bodyType_(type) { addKind(kKindRigidbody2D); }
    ~Rigidbody2D() override;

    [[nodiscard]] BodyType2D bodyType() const { return bodyType_; }
    void setBodyType(BodyType2D type);
    // Kinematic: moved by its velocity only, no gravity, not pushed by anything.
    [[nodiscard]] bool isKinematic() const { return bodyType_ == BodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic) {
        setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
    }

    [[nodiscard]] Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    [[nodiscard]] float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Rotation lock.
    [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Total mass, whatever the colliders' sizes and densities.
    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float mass);
    // Linear damping (per second).
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Off: the body and its colliders take no part in the simulation (contacts end).
    [[nodiscard]] bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    // Continuous collision against other moving bodies, for fast projectiles.
    [[nodiscard]] bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);

    // Moves the body to the pose over the next physics step, sweeping through what lies between
    // (a kinematic platform carries and pushes what it meets; a teleport would not). The body's
    // own velocity is kept for the steps after.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);

    // On: between physics steps the transform shows a pose blended between the last two steps,
    // so that motion looks smooth at any frame rate (it trails the body by up to one step).
    // Code that moves the transform still wins.
    [[nodiscard]] bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on) { interpolate_ = on; }

    // Pose of the body (the transform's until the body exists).
    [[nodiscard]] Vec2 position() const;
    [[nodiscard]] float rotation() const;
    [[nodiscard]] bool isSleeping() const;
    void wakeUp();

    // The Box2D body while live, for what this class does not offer.
    [[nodiscard]] b2Body* body() const { return rt_.body; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  private:
    friend class PhysicsWorld;
    friend class Collider;

    struct Runtime {
        PhysicsWorld* physics = nullptr;
        b2Body* body = nullptr;
        int slot = -1;                     // index in the physics world's body list
        std::uint64_t writtenVersion = 0;  // transform version when last synced
        Vec2 writtenPosition;
        float writtenAngle = 0;  // radians
        Vec2 pendingVelocity;
        float pendingAngular = 0;  // radians per second
        Vec2 pendingForce;
        Vec2 pendingImpulse;
        Vec2 moveTarget;
        float rotateTarget = 0;  // radians
        bool moving = false;
        bool rotating = false;
        Vec2 previousPosition;  // pose after the step before the last, for interpolation
        float previousAngle = 0;
        Vec2 keptVelocity;
        float keptAngular = 0;

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    void createBody();
    void destroyBody();
    void adoptColliders();
    void refreshMass();
    void syncFromTransform();
    void writeToTransform();
    void interpolateTransform(float alpha);
    void beginMove(float dt);
    void endMove();

    BodyType2D bodyType_ = BodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    bool bullet_ = false;
    bool interpolate_ = false;
    Runtime rt_;
};
template <>
inline constexpr unsigned kKindOf<Rigidbody2D> = kKindRigidbody2D;

}  // namespace engine
