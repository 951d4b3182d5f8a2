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
#include "game/run/level_manager_fields.h"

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
class LevelManager : public engine::Behaviour<LevelManager>,
                     public LevelManagerSceneFields,
                     public LevelManagerLoopFields,
                     public LevelManagerPowerupFields {
  public:
    static inline engine::WorldInstance<LevelManager> Instance;

    // ---- Hooks -------------------------------------------------------------------------------
    void onCreate() override;
    void start() override;  // the scene-start step
    void onEnable() override {}
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void inspect(engine::Inspector& inspector) override;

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
    // Runtime state of the timer bar, the dialog texts and the burst rotation (not fields).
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
