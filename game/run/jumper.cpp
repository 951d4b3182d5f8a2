/*
 * Drives the ridden character frame by frame: ground state, animation, horizontal position, death
 * and jumps. A press enters at MainActionStart and becomes a lane change in flight, or passes
 * through Jump, EvaluateJumpConditions, PerformJump and ApplyJumpForce; a release starts JumpSlow.
 * The jump budget ties these together: PerformJump spends it and update refills it on the ground.
 * Tutorial progress, power-up flags and spawners are shared with the run controller through
 * LevelManager::Instance, which may be null. When the character is destroyed, it hands those flags
 * and spawners back.
 */
#include "game/run/jumper.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "game/env/level_handler.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/powerups/explosion_pool.h"
#include "game/run/powerups/powerup_support.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using framework::GameStatus;
using powerups::play;
using powerups::report;
using powerups::status;
using MT = MissionData::MissionTypes;

// The jump cooldown and the refill delay are both measured on this clock, as float to match
// _lastJumpTime.
float Jumper::now() const {
    return static_cast<float>(time().time());
}

// Fills the jump budget and remembers the collider's shape for ResetCollider. Whatever size and
// offset the collider has at this moment become the baseline, so a change made earlier is kept as
// normal.
void Jumper::start() {
    PlayableCharacter::start();
    _lastJumpTime = now();
    _numberOfJumpsLeft = NumberOfJumpsAllowed;
    renderer_ = getComponent<engine::SpriteRenderer>();
    if (!baseCollider) baseCollider = getComponent<engine::CapsuleCollider2D>();
    if (baseCollider) {
        _initialColliderSize = baseCollider->size();
        _initialColliderOffset = baseCollider->offset();
    }
    // The theme appliers of the backdrop and of the three platform pools.
    AllLevelHandler.clear();
    if (engine::GameObject* parallax = world().find("Parallax"))
        if (auto* h = parallax->getComponent<levelHandler>()) AllLevelHandler.push_back(h);
    // Objects that are absent or carry no handler are skipped, so the list holds at most four
    // entries and no null ones.
    for (const char* name : {"MenuPlatformSpawner", "PlatformSpawner", "BasePlatformSpawner"})
        if (engine::GameObject* spawner = world().find(name))
            if (auto* h = spawner->getComponentInChildren<levelHandler>(true))
                AllLevelHandler.push_back(h);
    // The scene keeps the explosion copies; the first character makes them.
    explosions_ = nullptr;
    // Without a prefab explosions_ stays null, so code that uses the pool has to test it first.
    if (explosionPrefab) {
        explosions_ = &ExplosionPool::of(world());
        explosions_->prepare(*explosionPrefab);
    }
    IsFlying = false;
    isShieldOn = false;
}

void Jumper::onDestroy() {
    // The run controller's power-up flags do not outlive the character they belong to: a
    // revived character starts without a magnet or a shield. At scene unload the controller
    // may be gone already.
    LevelManager* lm = LevelManager::Instance;
    // KillCharacter clears playerReference before it calls Die(), so a killed character gets past
    // this test. While the controller still names this character as its player, its state is left
    // alone.
    if (!lm || lm->playerReference == this) return;
    lm->isMagnetTimerOn = false;
    lm->isShieldOn = false;
    lm->isFireTimerOn = false;
    // A flight cut short (an enemy's kill) leaves no camera in the sky and no berries there,
    // and no floor held closed.
    if (!IsFlying) return;
    lm->floorClosedForFlight = false;
    if (engine::GameObject* cam = world().findWithTag("MainCamera")) {
        engine::Vec3 p = cam->transform().position();
        // NaN in LandingCameraY selects the height saved before the flight. It needs isnan because
        // NaN compares unequal even to itself. With the default 5.5 the camera drops from 22 to
        // 5.5 and keeps its x and z.
        p.y = std::isnan(LandingCameraY) ? cameraBeforeFlight_ : LandingCameraY;
        // The camera's tween is stopped before the position is set; one still running would move
        // the camera away again.
        engine::tween::kill(cam->transform());
        cam->transform().setPosition(p);
    }
    // Gives spawning back from the sky to the ground, since BackToGround can no longer do it for a
    // destroyed character.
    if (lm->skyBerriesSpawner) lm->skyBerriesSpawner->Spawning = false;
    if (lm->platformSpawner) lm->platformSpawner->Spawning = true;
}

// After cloning, these pointers still refer to the template's objects, so each is exchanged
// through the map. A new pointer to one of the character's own parts needs a line here too.
// renderer_ and explosions_ are only cleared, because start() looks them up afresh.
void Jumper::remapReferences(const engine::CloneMap& map) {
    PlayableCharacter::remapReferences(map);
    baseCollider = map.remap(baseCollider);
    for (engine::GameObject** o : {&fireBall, &fireBall1, &fireBall2, &fireBall3, &fireBall4,
                                   &shieldPower, &magnetEffect, &flyEffect, &timerGO})
        *o = map.remap(*o);
    timerUIText = map.remap(timerUIText);
    renderer_ = nullptr;
    explosions_ = nullptr;
}

void Jumper::update() {
    LevelManager* lm = LevelManager::Instance;
    // The world scrolls past a body that keeps its place: left asleep, it would never meet the
    // pick-ups and obstacles the scroll moves into it (they have no bodies of their own).
    if (rigidbody_ && rigidbody_->isSleeping()) rigidbody_->wakeUp();
    ComputeDistanceToTheGround();
    // A dash counts as airborne whatever is below. The animator is therefore told so, and the
    // refill at the end of this method cannot happen until the dash ends.
    _grounded = (lm && lm->isDashTimerOn) ? false : DetermineIfGroudedConditionsAreMet();
    if (UseDefaultAnimationUpdate && animator_) UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
    // Just after the push the body can still touch the ground, and refilling then would give the
    // jump back at once. Jump() holds _jumping for 0.1 s, which outlasts the default delay of 0.02
    // s; the delay matters on its own when PerformJump is run directly, without that flag.
    if (_grounded && !_jumping && now() - _lastJumpTime > MinimalDelayBetweenJumps)
        _numberOfJumpsLeft = NumberOfJumpsAllowed;
}

void Jumper::UpdateAnimationParameters() {
    // Parameters the state machine lacks are skipped by the animator itself.
    if (!animator_) return;
    animator_->setBool("Grounded", _grounded);
    animator_->setBool("Jumping", _jumping);
}

void Jumper::ResetPosition() {
    if (status() == GameStatus::MainMenu || !ShouldResetPosition || !rigidbody_) return;
    if (LevelManager* lm = LevelManager::Instance;
        lm && lm->deathEffect && lm->deathEffect->activeSelf())
        lm->deathEffect->setActive(false);
    const engine::Vec2 v = rigidbody_->velocity();
    // The pull is proportional to the distance from the starting x, so it weakens as the body
    // closes in. At 2 units behind with ResetPositionSpeed 0.5 the horizontal speed is 1, and at 1
    // unit it is 0.5. The vertical speed is passed through so that a jump or a fall goes on
    // undisturbed.
    rigidbody_->setVelocity(
        {ResetPositionSpeed * (_initialPosition.x - transform().position().x), v.y});
}

// Ends the dash, the magnet and the fireballs before the death is reported. KillCharacter ignores
// a character it has already taken, but the three clean-up calls run again on every frame the
// condition still holds, so they must bear repetition.
void Jumper::CheckDeathConditions() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !lm->CheckDeathCondition(GetPlayableCharacterBounds())) return;
    Disable_Dash_Booster_GameOver();
    DisableMagnetEffect();
    destroyFireBalls();
    lm->KillCharacter(this);
}

// Clearing each pointer makes a second call harmless and keeps fireBalls() from handing out
// destroyed objects.
void Jumper::destroyFireBalls() {
    for (engine::GameObject** o : {&fireBall, &fireBall1, &fireBall2, &fireBall3, &fireBall4}) {
        if (*o) world().destroy(*o);
        *o = nullptr;
    }
}

std::vector<engine::GameObject*> Jumper::fireBalls() const {
    return {fireBall, fireBall1, fireBall2, fireBall3, fireBall4};
}

void Jumper::MainActionStart() {
    // In flight a press spends no jump and skips the jump conditions.
    if (IsFlying) {
        FlyManoeuvre();
        return;
    }
    Jump();
}

void Jumper::MainActionEnd() {
    // A release in flight comes here as well; the routine then ends at once unless the body is
    // rising.
    if (JumpProportionalToPress) JumpSlow();
}

void Jumper::JumpSlow() {
    // One slowdown per release, each its own routine: a jump started while one still runs
    // (a double jump tapped during a released rise) is slowed by it too, and two releases in
    // one rise slow it twice. It ends on the first frame the body no longer rises.
    startRoutine([](Jumper* self) -> engine::Routine {
        // The character arrives as a parameter because a coroutine copies its parameters into its
        // own frame, while a lambda's captures would be lost with the temporary lambda at the
        // first wait.
        while (self->rigidbody_ && self->rigidbody_->velocity().y > 0) {
            const engine::Vec2 v = self->rigidbody_->velocity();
            // Scaling by the frame time makes the braking independent of the frame rate. With
            // JumpReleaseSpeed 50 and a 0.02 s frame, each frame takes 1 off the upward speed, on
            // top of gravity.
            self->rigidbody_->setVelocity(
                {v.x, v.y - self->JumpReleaseSpeed * self->time().deltaTime()});
            co_await engine::NextFrame{};
        }
    }(this));
}

bool Jumper::EvaluateJumpConditions() {
    if (JumpsAllowedWhenGroundedOnly && !_grounded) return false;
    if (_numberOfJumpsLeft <= 0) return false;
    // The cooldown applies only once part of the budget is spent, so the first jump after a
    // landing is exempt. With a budget of 2 and a cooldown of 0.3 s, a second press after 0.2 s is
    // refused. At the default of 0 this test lets every press through.
    if (now() - _lastJumpTime < CooldownBetweenJumps && _numberOfJumpsLeft != NumberOfJumpsAllowed)
        return false;
    LevelManager* lm = LevelManager::Instance;
    // PlayState starts the tutorial at step 1, so a press does nothing until the step reaches 2.
    if (status() == GameStatus::BeforeGameStart && lm && lm->tutorialStep < 2) return false;
    return !_jumping;
}

void Jumper::Jump() {
    if (!EvaluateJumpConditions()) return;
    _jumping = true;
    // Further presses are refused until the flag drops, so two taps less than 0.1 s apart give one
    // jump.
    invoke("JumpingFlag", 0.1f, [this] { _jumping = false; });
    if (!Constants::Instance().IsTutorialDone()) {
        if (LevelManager* lm = LevelManager::Instance) {
            // Steps 2, 4, 6 and 9 wait for a jump; the others are left as they are. The step moves
            // on before PerformJump reads it, so a press at step 6 is judged there as step 7.
            int& step = lm->tutorialStep;
            if (step == 2 || step == 4 || step == 6 || step == 9) ++step;
        }
    }
    PerformJump();
}

void Jumper::PerformJump() {
    _lastJumpTime = now();
    --_numberOfJumpsLeft;
    // With a budget of 2 the first jump leaves 1 and reports SingleJump, and the second leaves 0
    // and reports DoubleJump. With a budget of 3 the middle jump reports neither.
    if (_numberOfJumpsLeft == 0) {
        LevelManager* lm = LevelManager::Instance;
        // Holds back the double jump early in the tutorial. A press at step 4 has already become
        // step 5, so it returns here with no push, sound or event, although the jump is spent. A
        // press at step 6 arrives as 7 and goes through.
        if (status() == GameStatus::BeforeGameStart && lm && lm->tutorialStep < 6) return;
        report(MT::DoubleJump, 1);
    } else if (_numberOfJumpsLeft == NumberOfJumpsAllowed - 1) {
        report(MT::SingleJump, 1);
    }
    // A falling body is stopped first so that the push is not eaten by the fall: at -8 with
    // JumpForce 20 it would otherwise rise at only 12. A rising body keeps its speed and gains the
    // push on top. The cleared horizontal speed is set again by ResetPosition.
    if (rigidbody_ && rigidbody_->velocity().y < 0) rigidbody_->setVelocity({0, 0});
    ApplyJumpForce();
    framework::GameEvents::trigger(world(), "Jump");
    _lastJumpTime = now();
}

void Jumper::ApplyJumpForce() {
    // An instant push: with the character's unit mass, JumpForce is the upward speed it gains.
    if (rigidbody_) rigidbody_->addForce({0, JumpForce}, engine::ForceMode2D::Impulse);
    play(AudioManager::ClipType::jump);
}

void Jumper::PlayHorseSound(const std::string& /*name*/) {
    play(AudioManager::ClipType::horse);
}

void Jumper::EnableTimerUIGO(int seconds) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "+" + std::string here.
    std::string text = "+";
    text += std::to_string(seconds);
    text += " sec";
    ui::setText(timerUIText, text);
    ui::show(timerGO, true);
    // A hide already pending is not restarted. A second call 1 s after the first changes the text,
    // which then disappears 0.5 s later.
    if (!isInvoking("HideTimerUIGO"))
        invoke("HideTimerUIGO", 1.5f, [this] { ui::show(timerGO, false); });
}

void Jumper::DisableAnimator() {
    if (animator_) animator_->setBool("isDash", false);
}

void Jumper::DisableAnimatorAfterDeath() {
    if (!animator_) return;
    animator_->setBool("Grounded", true);
    animator_->setBool("isDash", false);
}

void Jumper::EnableCollider() {
    if (baseCollider) baseCollider->setIsTrigger(false);
}

// Brings back the shape saved in start() and makes the collider solid again. Collisions and the
// dash animation are reset even when there is no collider.
void Jumper::ResetCollider() {
    if (baseCollider) {
        baseCollider->setSize(_initialColliderSize);
        baseCollider->setOffset(_initialColliderOffset);
        baseCollider->setIsTrigger(false);
    }
    EnableCollisions();
    DisableAnimator();
}

void Jumper::onAnimationEvent(const engine::AnimationEvent& e) {
    // The names are matched as exact strings against those stored in the animation clips, so
    // renaming a hook in code must leave its string here unchanged.
    const std::string& f = e.function;
    if (f == "PlayHorseSound") {
        PlayHorseSound(e.stringParameter);
    } else if (f == "EnableTimerUIGO") {
        EnableTimerUIGO(e.intParameter);
    } else if (f == "DisableAnimator") {
        DisableAnimator();
    } else if (f == "DisableAnimatorAfterDeath") {
        DisableAnimatorAfterDeath();
    } else if (f == "EnableCollider") {
        EnableCollider();
    } else if (f == "ResetCollider") {
        ResetCollider();
    } else if (f == "Disable_Speed_Booster") {
        Disable_Speed_Booster();
    } else if (f == "Disable_Dash_Booster") {
        Disable_Dash_Booster();
    }
}

void Jumper::inspect(engine::Inspector& in) {
    PlayableCharacter::inspect(in);
    in.field("JumpForce", JumpForce);
    in.field("NumberOfJumpsAllowed", NumberOfJumpsAllowed);
    in.field("CooldownBetweenJumps", CooldownBetweenJumps);
    in.field("JumpsAllowedWhenGroundedOnly", JumpsAllowedWhenGroundedOnly);
    in.field("JumpReleaseSpeed", JumpReleaseSpeed);
    in.field("JumpProportionalToPress", JumpProportionalToPress);
    in.field("MinimalDelayBetweenJumps", MinimalDelayBetweenJumps);
    in.field("_numberOfJumpsLeft", _numberOfJumpsLeft);
    in.field("_jumping", _jumping);
    in.field("IsFlying", IsFlying);
    in.field("isFlyingUp", isFlyingUp);
    in.field("isShieldOn", isShieldOn);
    in.field("instantDashPower", instantDashPower);
    in.field("totalLives", totalLives);
    in.field("livesRemaining", livesRemaining);
    in.field("_lastJumpTime", _lastJumpTime);
    in.field("baseCollider", baseCollider);
    in.field("_initialColliderSize", _initialColliderSize);
    in.field("_initialColliderOffset", _initialColliderOffset);
    in.field("AllLevelHandler", AllLevelHandler);
    in.field("fireBall", fireBall);
    in.field("fireBall1", fireBall1);
    in.field("fireBall2", fireBall2);
    in.field("fireBall3", fireBall3);
    in.field("fireBall4", fireBall4);
    in.field("shieldPower", shieldPower);
    in.field("magnetEffect", magnetEffect);
    in.field("flyEffect", flyEffect);
    in.field("explosionPrefab", explosionPrefab);
    in.field("timerUIText", timerUIText);
    in.field("FlyPosition", FlyPosition);
    in.field("FlyCameraY", FlyCameraY);
    in.field("LandingPosition", LandingPosition);
    in.field("LandingCameraY", LandingCameraY);
    in.field("FlyLaneStep", FlyLaneStep);
    in.field("timerGO", timerGO);
    in.op("Jump", [this] { Jump(); });
    in.op("BackToGround", [this] { BackToGround(); });
    in.op("DeactivateShield", [this] { DeactivateShield(); });
    in.op("DisableMagnetEffect", [this] { DisableMagnetEffect(); });
    in.op("OnFireEffect", [this] { OnFireEffect(); });
    in.op("OnSpecialFireEffect", [this] { OnSpecialFireEffect(); });
    in.op("Disable_Speed_Booster", [this] { Disable_Speed_Booster(); });
    in.op("Disable_Dash_Booster", [this] { Disable_Dash_Booster(); });
    in.op("MainActionStart", [this] { MainActionStart(); });
    in.op("MainActionEnd", [this] { MainActionEnd(); });
    in.op("UpdateAnimationParameters", [this] { UpdateAnimationParameters(); });
    in.op("ResetPosition", [this] { ResetPosition(); });
    in.op("CheckDeathConditions", [this] { CheckDeathConditions(); });
    // Run from here, this skips EvaluateJumpConditions, so the jump count can fall below zero
    // until the next refill on the ground.
    in.op("PerformJump", [this] { PerformJump(); });
    in.op("ApplyJumpForce", [this] { ApplyJumpForce(); });
    // The result is dropped; the check itself changes nothing.
    in.op("EvaluateJumpConditions", [this] { EvaluateJumpConditions(); });
    in.op("JumpSlow", [this] { JumpSlow(); });
    in.op("ShowDialogText", [this] { ShowDialogText(); });
    in.op("FlyManoeuvre", [this] { FlyManoeuvre(); });
    in.op("StopSpawningSkyBerries", [this] { StopSpawningSkyBerries(); });
    in.op("Disable_Dash_Booster_GameOver", [this] { Disable_Dash_Booster_GameOver(); });
    in.op("PlayHorseSound", [this](std::string a0) { PlayHorseSound(a0); });
    in.op("EnableTimerUIGO", [this](int a0) { EnableTimerUIGO(a0); });
    in.op("DisableAnimator", [this] { DisableAnimator(); });
    in.op("DisableAnimatorAfterDeath", [this] { DisableAnimatorAfterDeath(); });
    in.op("EnableCollider", [this] { EnableCollider(); });
    in.op("ResetCollider", [this] { ResetCollider(); });
}

}  // namespace zoomaloo
