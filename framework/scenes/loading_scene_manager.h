#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class AsyncSceneLoad;
class World;
}  // namespace engine

namespace framework {

// Loads a scene through a loading scene: the loading scene is shown first and loads the target
// in the background, with its progress, before switching to it. Without a loading scene
// registered, the target loads directly.
class LoadingSceneManager : public engine::Behaviour<LoadingSceneManager> {
  public:
    static constexpr const char* kLoadingSceneName = "LoadingScreen";

    // Starts a load of `sceneName` (the loading scene's component picks it up).
    static void LoadScene(engine::World& world, const std::string& sceneName);
    [[nodiscard]] static const std::string& sceneToLoad() { return sceneToLoad_.get(); }

    // Seconds the loading screen stays at least, so it never flashes.
    float MinimumLoadingTime = 0.5f;

    void start() override;
    void update() override;
    [[nodiscard]] float progress() const;
    void inspect(engine::Inspector& inspector) override;

  private:
    // Kept across the loading scene's own load, within its world.
    static inline engine::WorldValue<std::string, struct SceneToLoadTag> sceneToLoad_;
    std::shared_ptr<engine::AsyncSceneLoad> load_;
    double startedAt_ = 0;
};

}  // namespace framework
