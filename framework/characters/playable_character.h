#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <functional>

namespace engine {
class Animator;
class Rigidbody2D;
class Collider;
class GameObject;
}  // namespace engine

namespace framework {

// Base of every character the player controls. It measures the distance to the ground with two
// rays against the "Ground" layer, eases back to its start x, checks whether it left the world
// and forwards input actions to its virtual operations. Games derive from it and replace what
// their character does differently (see the virtual operations).
class PlayableCharacter : public engine::Behaviour<PlayableCharacter> {
  public:
    bool UseDefaultAnimationUpdate = true;
    bool ShouldResetPosition = true;
    float ResetPositionSpeed = 0.5f;
    float DistanceToTheGround = -1;
    float GroundDistanceTolerance = 0.05f;

    // How the base reports a death; the level controller installs it (the base only finds out).
    std::function<bool(const engine::Bounds&)> deathCheck;
    std::function<void(PlayableCharacter&)> onDeath;

    void onCreate() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    virtual void Initialize();
    virtual void SetInitialPosition(engine::Vec3 initialPosition) {
        _initialPosition = initialPosition;
    }
    virtual void SetDeadPosition(engine::Vec3 deadPosition) { _deadEndPosition = deadPosition; }
    virtual void ComputeDistanceToTheGround();
    virtual bool DetermineIfGroudedConditionsAreMet();
    virtual void CheckDeathConditions();
    [[nodiscard]] virtual engine::Bounds GetPlayableCharacterBounds() const;
    // When the object has an animation state machine: UpdateAnimationParameters().
    virtual void UpdateAnimator();
    // The default updater: "Grounded" and the vertical speed "VerticalSpeed".
    virtual void UpdateAnimationParameters();
    virtual void ResetPosition();
    virtual void Disable();
    virtual void Die();
    virtual void DisableCollisions();
    virtual void EnableCollisions();

    virtual void MainActionStart() {}
    virtual void MainActionEnd() {}
    virtual void MainActionOngoing() {}
    virtual void DownStart() {}
    virtual void DownEnd() {}
    virtual void DownOngoing() {}
    virtual void UpStart() {}
    virtual void UpEnd() {}
    virtual void UpOngoing() {}
    virtual void LeftStart() {}
    virtual void LeftEnd() {}
    virtual void LeftOngoing() {}
    virtual void RightStart() {}
    virtual void RightEnd() {}
    virtual void RightOngoing() {}

    virtual void CollisionEnter(engine::GameObject& /*collidingObject*/) {}
    virtual void CollisionExit(engine::GameObject& /*collidingObject*/) {}
    virtual void TriggerEnter(engine::GameObject& /*collidingObject*/) {}
    virtual void TriggerExit(engine::GameObject& /*collidingObject*/) {}
    // Stops the state machine's clock (speed 0) or runs it again (speed 1).
    virtual void ShouldPauseAnimation(bool pause);

    [[nodiscard]] bool grounded() const { return _grounded; }
    [[nodiscard]] engine::Rigidbody2D* body() const { return rigidbody_; }
    [[nodiscard]] engine::GameObject* ground() const { return _ground; }
    // The object's animation state machine, or null.
    [[nodiscard]] engine::Animator* animator() const { return animator_; }

    engine::Vec3 _initialPosition;
    engine::Vec3 _deadEndPosition;
    bool _grounded = false;
    float _distanceToTheGroundRaycastLength = 50;
    engine::GameObject* _ground = nullptr;
    engine::Vec3 _raycastLeftOrigin;
    engine::Vec3 _raycastRightOrigin;

  protected:
    engine::Rigidbody2D* rigidbody_ = nullptr;
    engine::Collider* collider_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

}  // namespace framework
