// The character's side of the power-ups: fly (climb, lanes, landing), magnet, shield, the
// fireballs and the booster endings. Every end is a delayed call on the character, so it goes
// with the character when it dies.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/powerups/powerup_support.h"
#include "game/shop/roster.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using powerups::play;
using powerups::report;
using MT = MissionData::MissionTypes;

namespace {

// Returns null when no object carries the camera tag; the callers then leave the camera out and
// fly or land as usual.
engine::Transform* mainCamera(engine::World& world) {
    engine::GameObject* cam = world.findWithTag("MainCamera");
    return cam ? &cam->transform() : nullptr;
}

void setSpawning(DistanceSpawner* spawner, bool on) {
    if (spawner) spawner->Spawning = on;
}

}  // namespace

// ---- Fly ------------------------------------------------------------------------------------

void Jumper::FlyPowerUp(engine::GameObject& pickup) {
    LevelManager* lm = LevelManager::Instance;
    const int flyTimer = Constants::Instance().flyTimer;
    // A second pick-up during a flight starts the flight over instead of stacking its ends.
    cancelInvoke("StopSpawningSkyBerries");
    cancelInvoke("BackToGround");
    if (animator_) animator_->setBool("isFly", true);
    play(AudioManager::ClipType::fly);
    if (rigidbody_) {
        // A kinematic body without velocity is not pulled by gravity or carried on by a jump, so
        // neither works against the tween that lifts the character.
        rigidbody_->setIsKinematic(true);
        rigidbody_->setVelocity({0, 0});
    }
    if (lm) lm->ShowPowerupTimer("fly", flyTimer, 2);
    // Ends a lane change or landing that is still moving the character, so two tweens do not pull
    // at its position.
    engine::tween::kill(transform());
    engine::tween::moveTo(transform(), FlyPosition, 2).onComplete([this, flyTimer] {
        if (rigidbody_) rigidbody_->setVelocity({0, 0});
        // Both delays count from the end of the two-second climb. With a flyTimer of 10, sky
        // berries stop 7 s after the climb and the descent starts 10 s after it.
        invoke("StopSpawningSkyBerries", static_cast<float>(flyTimer - 3),
               [this] { StopSpawningSkyBerries(); });
        invoke("BackToGround", static_cast<float>(flyTimer), [this] { BackToGround(); });
    });
    if (engine::Transform* cam = mainCamera(world())) {
        // A pick-up during a flight keeps the height the camera had before the first one.
        if (!IsFlying) cameraBeforeFlight_ = cam->position().y;
        engine::tween::kill(*cam);
        engine::tween::moveY(*cam, FlyCameraY, 2);
    }
    // Set only after the camera block, which reads the old value to tell a first pick-up from one
    // made in flight.
    IsFlying = true;
    // The climb ends in the lower lane, so the first manoeuvre goes up.
    isFlyingUp = false;
    ShouldResetPosition = false;
    if (flyEffect) flyEffect->setActive(true);
    report(MT::Fly, 1);
    pickup.setActive(false);
    if (lm) {
        lm->InitialBasePlatforms();
        lm->floorClosedForFlight = true;
        // Platforms give way to sky berries for the flight. StopSpawningSkyBerries and the landing
        // in BackToGround switch the two spawners back separately.
        setSpawning(lm->platformSpawner, false);
        setSpawning(lm->skyBerriesSpawner, true);
    }
}

void Jumper::FlyManoeuvre() {
    // A press while the character is being moved (climb, lane change, landing) is ignored.
    if (engine::tween::isTweening(transform())) return;
    // The flag alternates between two lanes: with a step of 3 the first press moves up 3 and the
    // next moves down 3.
    const float step = isFlyingUp ? -FlyLaneStep : FlyLaneStep;
    engine::tween::moveBy(transform(), {0, step, 0}, 0.3f);
    // Flipped at once and not when the move ends; this is sound because the check above ignores
    // presses for the 0.3 s the move lasts.
    isFlyingUp = !isFlyingUp;
}

void Jumper::StopSpawningSkyBerries() {
    // Called 3 s before BackToGround, so no new sky berries start during the last part of the
    // flight.
    if (LevelManager* lm = LevelManager::Instance) setSpawning(lm->skyBerriesSpawner, false);
}

void Jumper::BackToGround() {
    if (engine::Transform* cam = mainCamera(world())) {
        engine::tween::kill(*cam);
        // A NaN LandingCameraY means that no landing height is set, and the camera goes back to
        // the height saved before the flight.
        engine::tween::moveY(*cam,
                             std::isnan(LandingCameraY) ? cameraBeforeFlight_ : LandingCameraY, 2);
    }
    engine::tween::kill(transform());
    // IsFlying stays true through the two-second descent, so obstacles are still ignored and
    // checkpoint texts still held back until the character is down.
    engine::tween::moveTo(transform(), LandingPosition, 2).onComplete([this] {
        IsFlying = false;
        if (animator_) animator_->setBool("isFly", false);
        ShouldResetPosition = true;
        if (flyEffect) flyEffect->setActive(false);
        if (rigidbody_) rigidbody_->setIsKinematic(false);
        LevelManager* lm = LevelManager::Instance;
        if (!lm) return;
        // Past gapDistance the floor stays closed for 2 s more and then opens together with
        // FinalBasePlatforms; up to that distance it opens at once. With a gapDistance of 500, a
        // landing at 600 waits and one at 400 does not.
        if (lm->DistanceTraveled > static_cast<float>(Constants::Instance().gapDistance)) {
            lm->invoke("FinalBasePlatforms", 2, [lm] {
                lm->floorClosedForFlight = false;
                lm->FinalBasePlatforms();
            });
        } else {
            lm->floorClosedForFlight = false;
        }
        // Platform spawning stays off after the landing while canSpawnCheckPoints is 1.
        if (lm->canSpawnCheckPoints != 1) setSpawning(lm->platformSpawner, true);
        // Announces a record made at a checkpoint passed in flight, where passCheckpoint skipped
        // the text.
        if (lm->passedHighscore == 1) ShowDialogText();
    });
}

// ---- Magnet ---------------------------------------------------------------------------------

void Jumper::MagnetPowerUp(engine::GameObject& pickup) {
    LevelManager* lm = LevelManager::Instance;
    const int magnetTimer = Constants::Instance().magnetTimer;
    report(MT::Magnet, 1);
    play(AudioManager::ClipType::vo_powerup);
    // Without this, the end of an earlier magnet would cut the new one short. With a 10 s timer,
    // pick-ups at 0 s and 6 s end at 16 s, not at 10 s.
    cancelInvoke("DisableMagnetEffect");
    if (lm) {
        lm->ShowPowerupTimer("magnet", magnetTimer, 0);
        lm->isMagnetTimerOn = true;
    }
    invoke("DisableMagnetEffect", static_cast<float>(magnetTimer),
           [this] { DisableMagnetEffect(); });
    if (magnetEffect) {
        // The shrinking tween from DisableMagnetEffect may still be running on this transform and
        // would fight the growth from 0.5 to 4.
        engine::tween::kill(magnetEffect->transform());
        magnetEffect->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        engine::tween::scaleTo(magnetEffect->transform(), 4.0f, 1);
        magnetEffect->setActive(true);
    }
    pickup.setActive(false);
    if (lm) lm->PlayExplosionEffect(pickup.transform().position(), 0, 0, 1, 1);
}

void Jumper::DisableMagnetEffect() {
    // The flag is cleared before the effect is checked, so the magnet ends even when the character
    // has no magnet picture.
    if (LevelManager* lm = LevelManager::Instance) lm->isMagnetTimerOn = false;
    if (!magnetEffect) return;
    magnetEffect->setActive(false);
    engine::tween::kill(magnetEffect->transform());
    engine::tween::scaleTo(magnetEffect->transform(), 0.5f, 0.5f);
}

// ---- Shield ---------------------------------------------------------------------------------

void Jumper::ShieldPowerUp(engine::GameObject& pickup) {
    LevelManager* lm = LevelManager::Instance;
    const int shieldTimer = Constants::Instance().shieldTimer;
    report(MT::Shield, 1);
    play(AudioManager::ClipType::vo_powerup);
    if (shieldPower) shieldPower->setActive(true);
    // The shield is recorded twice: hitObstacle reads the character's own flag, and the level
    // manager holds a second one. DeactivateShield clears both, so they must be changed together.
    isShieldOn = true;
    if (lm) lm->isShieldOn = true;
    // As with the magnet, a second pick-up replaces the pending end, so the shield lasts its full
    // time from the latest one.
    cancelInvoke("DeactivateShield");
    if (lm) lm->ShowPowerupTimer("shield", shieldTimer, 0);
    invoke("DeactivateShield", static_cast<float>(shieldTimer), [this] { DeactivateShield(); });
    pickup.setActive(false);
}

void Jumper::DeactivateShield() {
    if (shieldPower) shieldPower->setActive(false);
    isShieldOn = false;
    if (LevelManager* lm = LevelManager::Instance) lm->isShieldOn = false;
}

// ---- Fire -----------------------------------------------------------------------------------

namespace {

// Activation launches a fireball; one still out is called back and launched again.
void launch(engine::GameObject* fireball) {
    if (!fireball) return;
    fireball->setActive(false);
    fireball->setActive(true);
}

}  // namespace

void Jumper::OnFireEffect() {
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->isFireTimerOn) return;
    if (lm) lm->isFireTimerOn = true;
    launch(fireBall);
    report(MT::ShootFireball, 1);
    if (lm) lm->isFireTimerOn = false;
}

void Jumper::OnSpecialFireEffect() {
    LevelManager* lm = LevelManager::Instance;
    engine::Settings& s = Constants::Instance().store();
    const bool trying = lm && lm->TryingChar;
    // A character on trial is stored under its own key, so the strength used is that of the
    // character being tried and not of the one selected for play.
    const int index =
        trying ? s.getInt("SelectedHooflingToTry", 0) : s.getInt("SelectedHooflingToPlay", 0);
    // The run controller's copy of the roster's strengths (filled when the scene is built).
    const int shots = lm ? shop::gunShotsAt(lm->rosterGunShots, index) : 1;
    switch (shots) {
        case 1:
            launch(fireBall);
            break;
        case 2:
            launch(fireBall);
            launch(fireBall1);
            break;
        // Three shots use fireBall, fireBall1 and fireBall3; fireBall2 joins only from four shots
        // on.
        case 3:
            launch(fireBall);
            launch(fireBall1);
            launch(fireBall3);
            break;
        case 4:
            launch(fireBall);
            launch(fireBall1);
            launch(fireBall2);
            launch(fireBall3);
            break;
        case 5:
            for (engine::GameObject* f : fireBalls())
                launch(f);
            break;
        default:
            break;
    }
    // One special shot counts once for the mission, however many fireballs it launches.
    report(MT::ShootFireball, 1);
}

// ---- Boosters -------------------------------------------------------------------------------

void Jumper::Disable_Speed_Booster() {
    // The collider becomes solid before the body returns to physics, since a trigger would let the
    // falling character pass through the platforms.
    if (baseCollider) baseCollider->setIsTrigger(false);
    if (rigidbody_) rigidbody_->setIsKinematic(false);
    if (LevelManager* lm = LevelManager::Instance) lm->ResetSpeedCO(lm->InitialSpeed, 2);
}

void Jumper::Disable_Dash_Booster() {
    if (LevelManager* lm = LevelManager::Instance) lm->isDashTimerOn = false;
    // An instant dash ends without the sound. The flag has to be read before it is cleared on the
    // next line for the dash that follows.
    if (!instantDashPower) play(AudioManager::ClipType::powerEnd);
    instantDashPower = false;
}

// The same ending as Disable_Dash_Booster, but silent in every case.
void Jumper::Disable_Dash_Booster_GameOver() {
    if (LevelManager* lm = LevelManager::Instance) lm->isDashTimerOn = false;
    instantDashPower = false;
}

}  // namespace zoomaloo
