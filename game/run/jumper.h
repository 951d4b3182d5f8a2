#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/math.h"
#include "framework/characters/playable_character.h"

namespace engine {
class Animator;
class CapsuleCollider2D;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace zoomaloo {

class ExplosionPool;
class levelHandler;
class WordHuntDetails;

// The Hoofling the player rides: jumps on a press, double-jumps in the air, jumps higher while
// the press is held, lands, and reacts to what it touches. Its hearts and its power-ups (fly,
// magnet, shield, fire) live here; the power-up operations are in game/run/powerups/.
//
// Power-ups end by delayed calls scheduled on this component, so a character that dies takes
// them with it and a revived one starts without any.
//
// Its animation state machine (the Hooflings' look, game/world/hoofling_look.h) follows the
// parameters set here: "Grounded" and "Jumping" every frame, "isFly" for a flight, "isDash"
// cleared by the hooks. Clip events call the hooks below by name.
class Jumper : public engine::Behaviour<Jumper, framework::PlayableCharacter>,
               public engine::AnimationEventReceiver {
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
    engine::CapsuleCollider2D* baseCollider = nullptr;
    engine::Vec2 _initialColliderSize;
    engine::Vec2 _initialColliderOffset;
    bool IsFlying = false;
    bool isFlyingUp = false;
    bool isShieldOn = false;
    bool instantDashPower = false;
    std::vector<levelHandler*> AllLevelHandler;
    engine::GameObject* fireBall = nullptr;
    engine::GameObject* fireBall1 = nullptr;
    engine::GameObject* fireBall2 = nullptr;
    engine::GameObject* fireBall3 = nullptr;
    engine::GameObject* fireBall4 = nullptr;
    engine::GameObject* shieldPower = nullptr;
    engine::GameObject* magnetEffect = nullptr;
    engine::GameObject* flyEffect = nullptr;
    int totalLives = 3;
    int livesRemaining = 3;
    // The explosion shown at a broken obstacle and at a lethal hit. Its copies belong to the
    // scene (ExplosionPool): they outlive the character (a death shows one) and serve the next.
    const engine::GameObject* explosionPrefab = nullptr;
    WordHuntDetails* wordHuntDetails = nullptr;
    engine::GameObject* timerGO = nullptr;
    engine::Text* timerUIText = nullptr;

    // Where a flight goes, in the scene's world units: the flight height of the character and
    // the camera, and the landing place and camera height (NaN: where the camera was before).
    engine::Vec3 FlyPosition{-4, 22, 0};
    float FlyCameraY = 22;
    engine::Vec3 LandingPosition{-6.89f, -3, 0};
    float LandingCameraY = 5.5f;
    float FlyLaneStep = 3;

    void start() override;
    void update() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;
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

    // The checkpoint text, by the run controller's passedHighscore.
    void ShowDialogText();

    // ---- Power-ups (game/run/powerups/) ----------------------------------------------------
    void FlyPowerUp(engine::GameObject& pickup);
    void MagnetPowerUp(engine::GameObject& pickup);
    void ShieldPowerUp(engine::GameObject& pickup);
    // While flying a press moves between the lower and the upper flight lane.
    void FlyManoeuvre();
    void StopSpawningSkyBerries();
    void BackToGround();
    void DisableMagnetEffect();
    void DeactivateShield();
    void OnFireEffect();
    void OnSpecialFireEffect();
    // The five fireballs; the entries may be null.
    [[nodiscard]] std::vector<engine::GameObject*> fireBalls() const;
    void Disable_Speed_Booster();
    void Disable_Dash_Booster();
    void Disable_Dash_Booster_GameOver();

    // ---- Hooks for animation events and buttons ----------------------------------------------
    void PlayHorseSound(const std::string& name);
    void EnableTimerUIGO(int time);
    void DisableAnimator();
    void DisableAnimatorAfterDeath();
    void EnableCollider();
    void ResetCollider();
    // A clip event naming one of the hooks above runs it; other names are ignored.
    void onAnimationEvent(const engine::AnimationEvent& event) override;

  private:
    void hitObstacle(engine::GameObject& obstacle);
    void collectBerry(engine::GameObject& berry);
    void passCheckpoint(engine::GameObject& checkpoint);
    void enterPortal(engine::GameObject& portal);
    void collectLetter(engine::GameObject& letter);
    void collectSpecialPower(engine::GameObject& pickup);
    void reachTutorialCollider();
    void destroyFireBalls();
    void showExplosion(engine::Vec3 at);
    void tintRed();
    float now() const;

    float cameraBeforeFlight_ = 0;
    engine::SpriteRenderer* renderer_ = nullptr;
    ExplosionPool* explosions_ = nullptr;
};

}  // namespace zoomaloo
