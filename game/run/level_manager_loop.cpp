// The run's heart: distance, speed and fans every physics step, the spawn permissions every
// 0.1 s, the speed operations and the two world boxes.
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/ui_access.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using framework::GameStatus;
using MT = MissionData::MissionTypes;

namespace {
// Progress is dropped when no mission manager exists, so the run also works without one.
void report(MT type, float value) {
    if (MissionManager::instance) MissionManager::instance->checkAchievementProgress(type, value);
}
}  // namespace

// Movement counts before the start as well as in play, while acceleration waits for play. The
// recharge and the two distance checks below run in every status.
void LevelManager::fixedUpdate() {
    const float dt = time().fixedDeltaTime();
    runningTime += dt;
    const GameStatus status = gameManager() ? gameManager()->status() : GameStatus::None;
    if (status == GameStatus::GameInProgress || status == GameStatus::BeforeGameStart) {
        const Constants& c = Constants::Instance();
        // With Speed 10, a step of 0.02 s and a multiplier of 1, s is 0.02. At MissionNumber 5
        // that step earns 0.02 * 0.6 * 5 = 0.06 fans.
        const float s = Speed * dt / 10.0f * static_cast<float>(c.distanceMultiplier);
        tmpDist = s;
        DistanceTraveled += s;
        deltaFanCounter = s * 0.6f * static_cast<float>(c.record().MissionNumber);
        fansCounter += deltaFanCounter;
        report(MT::Distance, s);
        report(MT::FanCount, deltaFanCounter);
        // Shielded distance is reported on top of the plain distance, so one step can advance both
        // kinds of mission.
        if (playerReference && playerReference->isShieldOn) report(MT::DistanceWithShield, s);
        if (Speed < MaximumSpeed && status != GameStatus::BeforeGameStart)
            Speed += SpeedAcceleration * dt * 0.5f;
    }
    // The fire buttons' recharge joins with the power-ups.
    RechargeFireButtons(dt);

    // The threshold moves on before the next step can test it, so one crossing shows the pair
    // once.
    if (DistanceTraveled >= static_cast<float>(BossBeeDistance)) {
        BossBeeDistance += BossBeeDistanceIncrementBy;
        ui::show(BossBee, true);
        ui::show(BossBeeObject, true);
    }
    if (DistanceTraveled >= static_cast<float>(SpecialPowerMainDistance)) {
        if (!SpawnDistanceRandom.empty())
            SpecialPowerMainDistance += SpawnDistanceRandom[static_cast<std::size_t>(random().range(
                0, static_cast<int>(std::min<std::size_t>(2, SpawnDistanceRandom.size()))))];
        else
            SpecialPowerMainDistance += 100;
        ui::show(SpecialPowerObject, true);
        // onlyOnce means a hide is already waiting. Without it, reaching the next threshold within
        // 5 s would queue a second hide. OffSpecialPowerObject clears it.
        if (!onlyOnce) {
            invoke("OffSpecialPowerObject", 5, [this] { OffSpecialPowerObject(); });
            onlyOnce = true;
        }
    }
}

void LevelManager::update() {
    HandleSpeedFactor();
}

// Runs 5 s after an appearance and also straight from Jumper::collectSpecialPower. The object is
// hidden before it is moved, so the jump to its next place is not seen.
void LevelManager::OffSpecialPowerObject() {
    ui::show(SpecialPowerObject, false);
    if (SpecialPowerObject && !SpecialPowerSpawnPoint.empty()) {
        const int r = random().range(
            0, static_cast<int>(std::min<std::size_t>(2, SpecialPowerSpawnPoint.size())));
        SpecialPowerObject->transform().setPosition(
            SpecialPowerSpawnPoint[static_cast<std::size_t>(r)]);
    }
    onlyOnce = false;
}

// Each permission is a small state: this method sets 1 to grant a spawn, and a 2, which it merely
// reads, is put back to 0. Distances are compared in whole units, with the fraction cut off.
void LevelManager::CalculateDistance() {
    const int d = static_cast<int>(DistanceTraveled);
    const Constants& c = Constants::Instance();
    const GameStatus status = gameManager() ? gameManager()->status() : GameStatus::None;

    // Platforms stop before the checkpoint is granted, which leaves room for it. With
    // checkpointDistance at 500 they stop at 455 (45 left), and the grant follows at 467 (33
    // left).
    if (platformSpawner && platformSpawner->Spawning && checkpointDistance - d <= 45)
        platformSpawner->Spawning = false;

    if (checkpointDistance - d < 34) {
        canSpawnCheckPoints = 1;
        checkpointDistance += c.checkpointDistance;
    } else if (canSpawnCheckPoints == 2) {
        // Leaving state 2 at once makes the delayed call get scheduled a single time per
        // checkpoint; platforms return 2 s later.
        canSpawnCheckPoints = 0;
        invoke("DelayInPlatformSpawn", 2, [this] { DelayInPlatformSpawn(); });
    }

    // A grant is made from state 0 alone. One still waiting at 1 is not repeated, and
    // portalDistance does not move on until it has been used.
    if (canSpawnPortals == 2) {
        canSpawnPortals = 0;
    } else if (canSpawnPortals == 0 && portalDistance - d <= 0) {
        canSpawnPortals = 1;
        portalDistance += c.portalDistance;
    }

    if (canSpawnPowerup == 2) {
        canSpawnPowerup = 0;
    } else if (canSpawnPowerup == 0 && powerupDistance - d <= 0) {
        canSpawnPowerup = 1;
        // The random extra of up to 50 keeps pick-ups from arriving at an even spacing.
        powerupDistance += c.powerupDistance + random().range(0, 50);
    }

    ui::setText(DistanceText, ui::format00(std::round(DistanceTraveled)) + " m");
    // Before the start the fan text is left alone, so a figure written elsewhere stays, such as
    // the "50" that Jumper::passCheckpoint sets in the tutorial.
    if (status != GameStatus::BeforeGameStart)
        ui::setText(fansCounterText, ui::formatN0(std::ceil(fansCounter)));

    const InRunTutorial* tutorial = InRunTutorial::instance;
    // A minimum gap of 0 stands for a closed floor. FinalBasePlatforms raises it to 5, which makes
    // this false and ends the in-game calls; the tutorial case does not test it and may write the
    // same gaps again.
    const bool floorClosed =
        basePlatformDistanceSpawner && basePlatformDistanceSpawner->MinimumGap.x == 0;
    if ((DistanceTraveled > static_cast<float>(c.gapDistance) && floorClosed &&
         !floorClosedForFlight && status == GameStatus::GameInProgress) ||
        (status == GameStatus::BeforeGameStart && tutorialStep == 9 &&
         !Constants::Instance().IsTutorialDone() && tutorial && tutorial->gapLessonOn()))
        FinalBasePlatforms();
}

// Closes the floor. The 0 in MinimumGap is also what lets CalculateDistance open it again.
void LevelManager::InitialBasePlatforms() {
    if (!basePlatformDistanceSpawner) return;
    basePlatformDistanceSpawner->MinimumGap.x = 0;
    basePlatformDistanceSpawner->MaximumGap.x = 0;
}

void LevelManager::FinalBasePlatforms() {
    if (!basePlatformDistanceSpawner) return;
    basePlatformDistanceSpawner->MinimumGap.x = 5;
    basePlatformDistanceSpawner->MaximumGap.x = 6;
}

void LevelManager::DelayInPlatformSpawn() {
    setSpawning(platformSpawner, true);
}

void LevelManager::ResetSpeedCO(float target, float timer) {
    // One ramp at a time: two routines would both write Speed every frame, so a new target cancels
    // the ramp in progress.
    if (speedRoutine_.valid()) stopRoutine(speedRoutine_);
    // The values go in as parameters and not as captures. Parameters are copied into the
    // coroutine's frame, while captures would be gone with the temporary lambda at the first
    // suspension.
    speedRoutine_ =
        startRoutine([](LevelManager* self, float to, float duration) -> engine::Routine {
            const float from = self->Speed;
            float elapsed = 0;
            while (true) {
                co_await engine::NextFrame{};
                elapsed += self->time().deltaTime();
                // Leaving before the division means a duration of 0 is not divided by, and the
                // exact target is set after the loop.
                if (elapsed >= duration) break;
                // Going from 20 to 10 in 0.2 s, Speed is 20 - 10 * 0.25 = 17.5 after 0.05 s.
                self->Speed = from + (to - from) * (elapsed / duration);
            }
            self->Speed = to;
        }(this, target, timer));
}

void LevelManager::ResetSpeed() {
    // A run at or below InitialSpeed is left as it is, so a hit there starts no ramp.
    if (Speed > InitialSpeed) ResetSpeedCO(Reset_Speed, 0.2f);
}

void LevelManager::Enable_Booster_Powerup() {
    ResetSpeedCO(boosterSpeed, 0.3f);
}
// Shares the routine with the enabling call, so ending the booster early also cancels its
// unfinished climb.
void LevelManager::Disable_Booster_Powerup() {
    ResetSpeedCO(InitialSpeed, 2);
}

void LevelManager::TemporarilyMultiplySpeed(float factor, float duration) {
    if (playerReference && playerReference->body()) playerReference->body()->setGravityScale(0);
    temporarySpeedFactor = factor;
    temporarySpeedFactorRemainingTime = duration;
    // The speed is saved on the first call alone, so overlapping calls replace the factor and
    // don't compound. From Speed 10, factor 2 gives 20, and a later factor 3 gives 30, not 60.
    if (!temporarySpeedFactorActive) temporarySavedSpeed = Speed;
    temporarySpeedFactorActive = true;
    Speed = temporarySavedSpeed * factor;
}

// Counts down in frame time from update() and restores the saved speed on the first frame after
// the time has run out.
void LevelManager::HandleSpeedFactor() {
    if (!temporarySpeedFactorActive) return;
    if (temporarySpeedFactorRemainingTime > 0) {
        temporarySpeedFactorRemainingTime -= time().deltaTime();
        return;
    }
    Speed = temporarySavedSpeed;
    temporarySpeedFactorActive = false;
    if (playerReference && playerReference->body()) {
        playerReference->body()->setGravityScale(4);
        playerReference->body()->setFreezeRotation(false);
        playerReference->body()->setFreezeRotation(true);
        playerReference->ResetCollider();
    }
}

bool LevelManager::CheckRecycleCondition(const engine::Bounds& objectBounds,
                                         float destroyDistance) const {
    // Works on a copy, so RecycleBounds keeps its size. An object is due for recycling once it no
    // longer touches the enlarged box.
    engine::Bounds grown = RecycleBounds;
    grown.extents += engine::Vec3{destroyDistance, destroyDistance, destroyDistance};
    return !objectBounds.intersects(grown);
}

// Not a plain query: leaving the box also records the fall and the lives held at that moment, or 0
// without a player. Call it when the answer will be acted on.
bool LevelManager::CheckDeathCondition(const engine::Bounds& objectBounds) {
    if (objectBounds.intersects(DeathBounds)) return false;
    isFallenToPit = true;
    lifeBeforefallingToPit = playerReference ? playerReference->livesRemaining : 0;
    return true;
}

}  // namespace zoomaloo
