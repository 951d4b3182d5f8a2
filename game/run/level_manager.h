#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world_instance.h"
#include "engine/random/random.h"
#include "engine/tween/tween_handle.h"
#include "framework/core/game_status.h"
#include "game/missions/mission_types.h"

namespace engine {
class Text;
class Image;
class Button;
class Settings;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace framework {
class PlayableCharacter;
class GameManager;
}  // namespace framework

namespace zoomaloo {

class DistanceSpawner;
class Jumper;

// The run controller: owns a run of the "Game" scene from the menu to the end. It prepares the
// scene behind the menu, starts the run, spawns the character with its hearts, counts distance
// and fans every physics step, raises the spawn permissions every 0.1 s, and leaves or reloads
// the scene. One per scene, reachable as LevelManager::Instance while the scene lives.
//
// The class spans several files: level_manager.cpp (scene start, run start, characters),
// level_manager_loop.cpp (distance, speed, fans, world boxes), level_manager_leave.cpp (leaving,
// focus, screenshot) and level_manager_ui.cpp (banners, notices, control layout).
class LevelManager : public engine::Behaviour<LevelManager> {
  public:
    enum class Controls : int { SingleButton = 0, LeftRight = 1, Swipe = 2 };

    static inline engine::WorldInstance<LevelManager> Instance;

    // ---- Scene objects and tuning ------------------------------------------------------------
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

    // ---- Run state (distance, speed, fans) -------------------------------------------------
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

    // ---- Hooks -------------------------------------------------------------------------------
    void onCreate() override;
    void start() override;  // the scene-start step
    void onEnable() override {}
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;

    // ---- Run lifecycle (level_manager.cpp) -------------------------------------------------
    virtual void PrepareStart();
    virtual void PrepareStartCountdown();
    virtual void LevelStart();
    virtual void InstantiateCharacters();
    virtual void ResetLevel();
    virtual void ManageControlScheme();
    void PlayState();
    void StartGame();
    void onCharacterChange();
    virtual void KillCharacter(framework::PlayableCharacter* player);
    virtual void AllCharactersAreDead();
    virtual void LifeLostAction() {}

    // ---- Distance, speed, fans (level_manager_loop.cpp) ------------------------------------
    virtual void SetSpeed(float newSpeed) { Speed = newSpeed; }
    virtual void AddSpeed(float speedAdded) { Speed += speedAdded; }
    virtual void TemporarilyMultiplySpeed(float factor, float duration);
    virtual void HandleSpeedFactor();
    virtual bool CheckRecycleCondition(const engine::Bounds& objectBounds,
                                       float destroyDistance) const;
    virtual bool CheckDeathCondition(const engine::Bounds& objectBounds);
    void CalculateDistance();
    void ResetSpeed();
    void ResetSpeedCO(float target, float timer);
    void Enable_Booster_Powerup();
    void Disable_Booster_Powerup();
    void InitialBasePlatforms();
    void FinalBasePlatforms();
    void DelayInPlatformSpawn();
    void OffSpecialPowerObject();

    // ---- Leaving the scene (level_manager_leave.cpp) ---------------------------------------
    virtual void GotoLevel(const std::string& levelName);
    virtual void GameOverAction();
    void RestartLevel(bool startDirectly);
    void Run() { IfClickedLeave = true; }
    void OpenSettingScreen();
    void UnpauseGame();
    void onClickPrivacyPolicy();
    void onClickFeedback();

    // ---- Interface (level_manager_ui.cpp) --------------------------------------------------
    void CheckControllerPosition();
    void ChangeController(bool isLeft);
    void MissionCompletedBanner(const MissionInfo& mission);
    void ShowMissionsDesc();
    void EnableNotEnoughBerriesGO(const std::string& txt);
    void DisablenotEnoughBerriesGO();
    void DisablenotEnoughStickersGO();
    void AnimatedCountAnimation(int endValue, engine::Text* text);
    void UpdateLivesUI(int heart);
    void showrewardvideoAds(const std::string& type);
    void OnWatchvideobutton();
    void onWatchAd_Upgrade() { showrewardvideoAds("berries"); }

    // The last JPEG screenshot taken for the feedback form.
    std::vector<unsigned char> screenshot;

    // ---- power-ups and character (level_manager_powerups.cpp) -----------------------------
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
    engine::TweenHandle powerupFillTween;
    engine::TweenHandle powerupSlideTween;
    engine::RoutineHandle dialogRoutine;
    std::size_t nextExplosionEffect = 0;

    // Shows the timer for "fly", "magnet" or "shield": full, draining over `time` seconds after
    // `delay`; a new power-up takes the bar over from a running one.
    void ShowPowerupTimer(const std::string& power, int time, int delay);
    // A burst in colour (r, g, b, a) at `pos`, drifting with the world, gone after 2 s.
    void PlayExplosionEffect(engine::Vec3 pos, float r, float g, float b, float a);
    // Fire buttons (bound in the scene). They do nothing while both buttons are uncharged.
    void ManuallyFireOn();
    void ManuallySpecialFireOn();
    void SpecialPowerRing();
    void OffSpecialPowerRing();
    // Every physics step: charges the fire buttons 1.1 s after they were last used.
    void RechargeFireButtons(float stepTime);
    // One background bird loops four quarter turns, then returns to its place.
    void RotateBird();
    void ShowTutorialText(const std::string& str);
    // The checkpoint texts: "New High Score!" (when `newBest`) then "AWESOME!".
    void PlayDialogTexts(bool newBest);

    // ---- obstacles and enemies
    // Fireball hits on the boss bee ("BossBeeAttack"); the third hides it and starts over.
    int BossBeeDieCount = 0;

  protected:
    framework::GameManager* gameManager() const;
    engine::Settings& store() const;
    engine::Random& random();
    void setSpawning(DistanceSpawner* spawner, bool on);
    void spawnCharacter(const engine::GameObject& characterTemplate, engine::Vec3 position);
    void showHearts();
    void ShowDialogTextValue(engine::Text* text, const std::string& value);

    engine::Random ownRandom_{0x1e7e1};
    engine::RoutineHandle speedRoutine_;
    bool isGameOverRoutine_ = false;
};

}  // namespace zoomaloo
