#pragma once

#include <string>
#include <vector>

#include "framework/characters/playable_character.h"

namespace engine {
class CapsuleCollider2D;
}

namespace zoomaloo {

// The Hoofling the player rides: jumps on a press, double-jumps in the air, jumps higher while
// the press is held, lands, and reacts to what it touches. Its hearts live here.
class Jumper : public engine::Behaviour<Jumper, framework::PlayableCharacter> {
  public:
    float JumpForce = 20;
    int NumberOfJumpsAllowed = 2;
    float CooldownBetweenJumps = 0;
    bool JumpsAllowedWhenGroundedOnly = false;
    float JumpReleaseSpeed = 50;
    bool JumpProportionalToPress = true;
    float MinimalDelayBetweenJumps = 0.02f;
    int _numberOfJumpsLeft = 0;
    bool _jumping = false;
    float _lastJumpTime = 0;
    bool IsFlying = false;
    bool isFlyingUp = false;
    bool isShieldOn = false;
    int totalLives = 3;
    int livesRemaining = 3;
    int HooflingGunShots = 1;
    const engine::GameObject* explosionPrefab = nullptr;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    void MainActionStart() override;
    void MainActionEnd() override;
    void TriggerEnter(engine::GameObject& collidingObject) override;
    void UpdateAnimationParameters() override;
    void ResetPosition() override;
    void CheckDeathConditions() override;

    virtual void Jump();
    virtual void PerformJump();
    virtual void ApplyJumpForce();
    virtual bool EvaluateJumpConditions();
    virtual void JumpSlow();

    void ShowDialogText();
    void ResetCollider();

  private:
    void hitObstacle(engine::GameObject& obstacle);
    void collectBerry(engine::GameObject& berry);
    void passCheckpoint(engine::GameObject& checkpoint);
    void enterPortal(engine::GameObject& portal);
    float now() const;

    bool slowing_ = false;
    engine::RoutineHandle jumpingFlag_;
};

}  // namespace zoomaloo
