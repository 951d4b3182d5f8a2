#pragma once

// The run controller's data fields, grouped by concern in plain structs that LevelManager derives
// from, so code keeps writing `LevelManager::Instance->DistanceTraveled`. Each struct lists its
// members once in `fields(V&)`: that list is what the inspector, the headless dump, scripted
// set-field / expect field and the reference remapping of clones see (LevelManager::inspect visits
// every group). A new field goes into its group's declaration and its `fields` line; a new concern
// (revive, end of run, ...) gets a struct of its own here and one `in.fields(...)` line in
// level_manager_inspect.cpp.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
class Image;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace framework {
class PlayableCharacter;
}  // namespace framework

namespace zoomaloo {

class DistanceSpawner;
class Jumper;

// Scene objects and tuning of the run's lifecycle: the character, its hearts, the spawners and the
// interface layers the controller switches.
struct LevelManagerSceneFields {
    enum class Controls : int { SingleButton = 0, LeftRight = 1, Swipe = 2 };

    engine::GameObject* StartingPosition = nullptr;
    std::vector<const engine::GameObject*> PlayableCharacters;
    std::vector<framework::PlayableCharacter*> CurrentPlayableCharacters;
    float DistanceBetweenCharacters = 1;
    engine::Bounds RecycleBounds{{0, 0, 0}, {40, 20, 10}};
    engine::Bounds DeathBounds{{0, 0, 0}, {30, 15, 10}};
    float InitialSpeed = 20;
    float MaximumSpeed = 40;
    float Reset_Speed = 30;
    float SpeedAcceleration = 1;
    float PointsPerSecond = 20;
    float IntroFadeDuration = 1;
    float OutroFadeDuration = 1;
    int StartCountdown = 0;
    std::string StartText;
    Controls ControlScheme = Controls::SingleButton;
    std::vector<const engine::GameObject*> AllHooflings;
    engine::GameObject* newPlayerObj = nullptr;
    Jumper* playerReference = nullptr;
    std::vector<engine::Image*> hearts;
    std::string filledHearts = "pickups/heart_full";
    std::string emptyHearts = "pickups/heart_empty";
    bool isFallenToPit = false;
    int lifeBeforefallingToPit = 0;
    bool isReviving = false;
    int prevLives = 0;
    DistanceSpawner* menuPlatformSpawner = nullptr;
    DistanceSpawner* basePlatformSpawner = nullptr;
    DistanceSpawner* platformSpawner = nullptr;
    DistanceSpawner* skyBerriesSpawner = nullptr;
    DistanceSpawner* basePlatformDistanceSpawner = nullptr;
    engine::GameObject* menuCanvas = nullptr;
    engine::GameObject* inGameCanvas = nullptr;
    engine::GameObject* pauseBtn = nullptr;
    engine::GameObject* snapshotBtn = nullptr;
    engine::GameObject* FireButton = nullptr;
    engine::GameObject* SpecialFireButton = nullptr;
    engine::GameObject* powerupFillIcon = nullptr;
    bool isChooseController = false;
    engine::Text* FanMultiplierTxt = nullptr;
    engine::Text* StickerCounter = nullptr;
    engine::Text* SpecialFireCountText = nullptr;
    engine::GameObject* missionDescPopup = nullptr;
    engine::Text* MissionBannerText = nullptr;
    engine::GameObject* deathEffect = nullptr;
    engine::GameObject* flashGO = nullptr;
    bool IfClickedLeave = false;
    bool canShowAd = false;
    engine::GameObject* newSettingScreen = nullptr;
    engine::GameObject* notEnoughBerriesGO = nullptr;
    engine::GameObject* notEnoughStickersGO = nullptr;
    engine::GameObject* chooseControllerConfirm = nullptr;
    std::vector<engine::GameObject*> birds;
    std::vector<engine::Vec3> birdPositions;

    template <class V>
    void fields(V& v) {
        v("StartingPosition", StartingPosition);
        v("PlayableCharacters", PlayableCharacters);
        v("CurrentPlayableCharacters", CurrentPlayableCharacters);
        v("DistanceBetweenCharacters", DistanceBetweenCharacters);
        v("RecycleBounds", RecycleBounds);
        v("DeathBounds", DeathBounds);
        v("InitialSpeed", InitialSpeed);
        v("MaximumSpeed", MaximumSpeed);
        v("Reset_Speed", Reset_Speed);
        v("SpeedAcceleration", SpeedAcceleration);
        v("PointsPerSecond", PointsPerSecond);
        v("IntroFadeDuration", IntroFadeDuration);
        v("OutroFadeDuration", OutroFadeDuration);
        v("StartCountdown", StartCountdown);
        v("StartText", StartText);
        v("ControlScheme", ControlScheme);
        v("AllHooflings", AllHooflings);
        v("newPlayerObj", newPlayerObj);
        v("playerReference", playerReference);
        v("hearts", hearts);
        v("filledHearts", filledHearts);
        v("emptyHearts", emptyHearts);
        v("isFallenToPit", isFallenToPit);
        v("lifeBeforefallingToPit", lifeBeforefallingToPit);
        v("isReviving", isReviving);
        v("prevLives", prevLives);
        v("menuPlatformSpawner", menuPlatformSpawner);
        v("basePlatformSpawner", basePlatformSpawner);
        v("platformSpawner", platformSpawner);
        v("skyBerriesSpawner", skyBerriesSpawner);
        v("basePlatformDistanceSpawner", basePlatformDistanceSpawner);
        v("menuCanvas", menuCanvas);
        v("inGameCanvas", inGameCanvas);
        v("pauseBtn", pauseBtn);
        v("snapshotBtn", snapshotBtn);
        v("FireButton", FireButton);
        v("SpecialFireButton", SpecialFireButton);
        v("powerupFillIcon", powerupFillIcon);
        v("isChooseController", isChooseController);
        v("FanMultiplierTxt", FanMultiplierTxt);
        v("StickerCounter", StickerCounter);
        v("SpecialFireCountText", SpecialFireCountText);
        v("missionDescPopup", missionDescPopup);
        v("MissionBannerText", MissionBannerText);
        v("deathEffect", deathEffect);
        v("flashGO", flashGO);
        v("IfClickedLeave", IfClickedLeave);
        v("canShowAd", canShowAd);
        v("newSettingScreen", newSettingScreen);
        v("notEnoughBerriesGO", notEnoughBerriesGO);
        v("notEnoughStickersGO", notEnoughStickersGO);
        v("chooseControllerConfirm", chooseControllerConfirm);
        v("birds", birds);
        v("birdPositions", birdPositions);
    }
};

// The per-step loop: distance, speed, fans, the spawn permissions and the run's counters.
struct LevelManagerLoopFields {
    float Speed = 20;
    float boosterSpeed = 200;
    float DistanceTraveled = 0;
    float tmpDist = 0;
    float fansCounter = 0;
    float deltaFanCounter = 0;
    bool temporarySpeedFactorActive = false;
    float temporarySpeedFactor = 0;
    float temporarySpeedFactorRemainingTime = 0;
    float temporarySavedSpeed = 0;
    int checkpointDistance = 500;
    int portalDistance = 800;
    int powerupDistance = 150;
    int christmasObjDistance = 75;
    int canSpawnCheckPoints = 0;
    int canSpawnPortals = 0;
    int canSpawnPowerup = 0;
    int canSpawnChristmasObj = 0;
    int BossBeeDistance = 1000;
    int BossBeeDistanceIncrementBy = 1000;
    engine::GameObject* BossBee = nullptr;
    engine::GameObject* BossBeeObject = nullptr;
    int SpecialPowerMainDistance = 100;
    std::vector<int> SpawnDistanceRandom{100, 150};
    engine::GameObject* SpecialPowerObject = nullptr;
    std::vector<engine::Vec3> SpecialPowerSpawnPoint;
    bool onlyOnce = false;
    int portalIndex = 0;  // the portal kind the content chooser shows next
    float spawnDistance = 50;
    bool spawnWords = false;
    engine::Text* DistanceText = nullptr;
    engine::Text* fansCounterText = nullptr;
    int collectablesCount = 0;
    engine::Text* collectablesText = nullptr;
    int bgIndex = 0;
    int passedHighscore = 0;
    int obstacleBreakStreak = 0;
    bool isDashTimerOn = false;
    bool isMagnetTimerOn = false;  // a magnet, fly or shield timer runs
    bool isShieldOn = false;       // mirrors the character's shield for the distance report
    // A flight closes the floor from its start until 2 s after the landing; the distance check
    // must not open the gaps meanwhile (it would drop the character onto a hole on landing).
    bool floorClosedForFlight = false;
    int tutorialStep = 0;
    int myInt = 0;
    float runningTime = 0;
    std::string clickedRewardType;
    std::string privacyPolicyUrl = "https://zoomaloo.example/privacy";
    std::string contactAddress = "hello@zoomaloo.example";

    template <class V>
    void fields(V& v) {
        v("Speed", Speed);
        v("boosterSpeed", boosterSpeed);
        v("DistanceTraveled", DistanceTraveled);
        v("tmpDist", tmpDist);
        v("fansCounter", fansCounter);
        v("deltaFanCounter", deltaFanCounter);
        v("temporarySpeedFactorActive", temporarySpeedFactorActive);
        v("temporarySpeedFactor", temporarySpeedFactor);
        v("temporarySpeedFactorRemainingTime", temporarySpeedFactorRemainingTime);
        v("temporarySavedSpeed", temporarySavedSpeed);
        v("checkpointDistance", checkpointDistance);
        v("portalDistance", portalDistance);
        v("powerupDistance", powerupDistance);
        v("christmasObjDistance", christmasObjDistance);
        v("canSpawnCheckPoints", canSpawnCheckPoints);
        v("canSpawnPortals", canSpawnPortals);
        v("canSpawnPowerup", canSpawnPowerup);
        v("canSpawnChristmasObj", canSpawnChristmasObj);
        v("BossBeeDistance", BossBeeDistance);
        v("BossBeeDistanceIncrementBy", BossBeeDistanceIncrementBy);
        v("BossBee", BossBee);
        v("BossBeeObject", BossBeeObject);
        v("SpecialPowerMainDistance", SpecialPowerMainDistance);
        v("SpawnDistanceRandom", SpawnDistanceRandom);
        v("SpecialPowerObject", SpecialPowerObject);
        v("SpecialPowerSpawnPoint", SpecialPowerSpawnPoint);
        v("onlyOnce", onlyOnce);
        v("portalIndex", portalIndex);
        v("spawnDistance", spawnDistance);
        v("spawnWords", spawnWords);
        v("DistanceText", DistanceText);
        v("fansCounterText", fansCounterText);
        v("collectablesCount", collectablesCount);
        v("collectablesText", collectablesText);
        v("bgIndex", bgIndex);
        v("passedHighscore", passedHighscore);
        v("obstacleBreakStreak", obstacleBreakStreak);
        v("isDashTimerOn", isDashTimerOn);
        v("isMagnetTimerOn", isMagnetTimerOn);
        v("isShieldOn", isShieldOn);
        v("floorClosedForFlight", floorClosedForFlight);
        v("tutorialStep", tutorialStep);
        v("myInt", myInt);
        v("runningTime", runningTime);
        v("clickedRewardType", clickedRewardType);
        v("privacyPolicyUrl", privacyPolicyUrl);
        v("contactAddress", contactAddress);
    }
};

// Power-up timer, fire buttons, in-run texts and effects, and the boss bee's hit count.
struct LevelManagerPowerupFields {
    engine::Text* dialogText = nullptr;        // checkpoint and lesson texts
    engine::Animator* handAnimator = nullptr;  // the tutorial hand ("anim")
    engine::GameObject* meteor = nullptr;      // the night meteors
    engine::GameObject* SpecialPowerRingObj = nullptr;
    engine::Image* powerupFillBar = nullptr;  // the power-up timer's draining bar
    std::vector<std::string> powerupIcons{"pickups/powerup_fly", "pickups/powerup_magnet",
                                          "pickups/powerup_shield"};
    engine::Image* fireImage = nullptr;  // the fire button's recharge fill
    bool isFireTimerOn = false;
    bool isFireButtonOn = false;
    bool isSpecialFireButtonOn = false;
    float fireButtonTimer = 0;
    bool TryingChar = false;  // a roster entry is being tried for one run
    // Special-fire strength by roster index, until the roster data arrives (1 when missing).
    std::vector<int> rosterGunShots{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 5};
    // Coloured bursts, made with the scene and reused: no burst is created during a run.
    std::vector<engine::GameObject*> explosionEffects;
    engine::ParticleSystem* fanStarParticles = nullptr;
    engine::ParticleSystem* highscoreParticles = nullptr;
    engine::ParticleSystem* halloweenCheckpointParticles = nullptr;
    // Fireball hits on the boss bee ("BossBeeAttack"); the third hides it and starts over.
    int BossBeeDieCount = 0;

    template <class V>
    void fields(V& v) {
        v("dialogText", dialogText);
        v("handAnimator", handAnimator);
        v("meteor", meteor);
        v("SpecialPowerRingObj", SpecialPowerRingObj);
        v("powerupFillBar", powerupFillBar);
        v("powerupIcons", powerupIcons);
        v("fireImage", fireImage);
        v("isFireTimerOn", isFireTimerOn);
        v("isFireButtonOn", isFireButtonOn);
        v("isSpecialFireButtonOn", isSpecialFireButtonOn);
        v("fireButtonTimer", fireButtonTimer);
        v("TryingChar", TryingChar);
        v("rosterGunShots", rosterGunShots);
        v("explosionEffects", explosionEffects);
        v("fanStarParticles", fanStarParticles);
        v("highscoreParticles", highscoreParticles);
        v("halloweenCheckpointParticles", halloweenCheckpointParticles);
        v("BossBeeDieCount", BossBeeDieCount);
    }
};

}  // namespace zoomaloo
