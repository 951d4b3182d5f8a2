#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class AsyncSceneLoad;
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace zoomaloo {

// The splash: fades in from black, waits, fades out and loads the first level.
class SplashScreen : public engine::Behaviour<SplashScreen> {
  public:
    std::string FirstLevel = "GameLoading";
    float AutoSkipDelay = 2;
    float delayAfterClick = 1;
    // On any launch after the first, a tap or key once the first frame shows skips the wait.
    bool skippable = false;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;
    void Skip();

  private:
    bool skipped_ = false;
};

// Whether a tap, click, jump key, Escape or controller button came this frame (the boot
// screens' skip).
[[nodiscard]] bool skipPressed(const engine::World& world);
// The stored first-launch mark: absent on the very first launch, 1 ever after.
inline constexpr const char* kLaunchedBeforeKey = "HasLaunchedBefore";

// Loads "Game" in the background behind a progress bar, activating it at 90 %.
class LoadGameLevel : public engine::Behaviour<LoadGameLevel> {
  public:
    engine::GameObject* loadingImg = nullptr;
    engine::Image* loadingProgress = nullptr;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

  private:
    void beginLoad();
    std::shared_ptr<engine::AsyncSceneLoad> load_;
    bool skippable_ = false;
};

// Reloads the active scene behind a progress bar.
class Loading : public engine::Behaviour<Loading> {
  public:
    engine::Image* loadingProgress = nullptr;

    void onEnable() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

  private:
    std::shared_ptr<engine::AsyncSceneLoad> load_;
};

// Spinners: a smooth anticlockwise one, a smooth clockwise one with a message, a stepped one.
class LoadingAnim : public engine::Behaviour<LoadingAnim> {
  public:
    engine::GameObject* laoderImage = nullptr;
    float rotatespeed = 10;
    void update() override;
    void inspect(engine::Inspector& inspector) override;
};

class Loader : public engine::Behaviour<Loader> {
  public:
    engine::GameObject* rectComponent = nullptr;
    engine::Text* infoText = nullptr;
    float rotateSpeed = 200;
    void update() override;
    void ShowLoader(const std::string& message);
    void HideLoader();
    void inspect(engine::Inspector& inspector) override;
};

class CallbackLoading : public engine::Behaviour<CallbackLoading> {
  public:
    engine::GameObject* loadingIcon = nullptr;
    void start() override;
    void inspect(engine::Inspector& inspector) override;
};

// The framework's start scene: the fallback target of a level change.
class StartScreen : public engine::Behaviour<StartScreen> {
  public:
    std::string NextLevelName = "Game";
    void GoToLevel();
    void inspect(engine::Inspector& inspector) override;
};

// Buttons that move between scenes.
class LevelSelector : public engine::Behaviour<LevelSelector> {
  public:
    std::string LevelName;
    engine::GameObject* loading = nullptr;

    void GoToLevel();
    void RestartLevel(bool startDirectly);
    void Resume();
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
