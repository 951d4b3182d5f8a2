/*
 * Carries a scene name across the switch to the loading scene, whose component loads the target in
 * the background and holds back its activation until progress and time both allow.
 */
#include "framework/scenes/loading_scene_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"

namespace framework {

void LoadingSceneManager::LoadScene(engine::World& world, const std::string& sceneName) {
    sceneToLoad_ = sceneName;
    if (world.scenes().has(kLoadingSceneName)) {
        world.scenes().load(kLoadingSceneName);
    } else {
        world.scenes().load(sceneName);
    }
}

void LoadingSceneManager::start() {
    // Unscaled, so that a slowed or stopped game clock does not lengthen the wait.
    startedAt_ = time().unscaledTime();
    if (sceneToLoad_.get().empty()) {
        spdlog::error("loading scene started with nothing to load");
        return;
    }
    load_ = world().scenes().loadAsync(sceneToLoad_.get());
    if (load_) load_->allowSceneActivation = false;
}

void LoadingSceneManager::update() {
    if (!load_) return;
    // With the default minimum of 0.5, a load that reaches 0.9 after 0.2 seconds still waits
    // another 0.3.
    if (load_->progress() >= 0.9f && time().unscaledTime() - startedAt_ >= MinimumLoadingTime)
        load_->allowSceneActivation = true;
}

float LoadingSceneManager::progress() const {
    return load_ ? load_->progress() : 0.0f;
}

void LoadingSceneManager::inspect(engine::Inspector& in) {
    in.field("MinimumLoadingTime", MinimumLoadingTime);
    float p = progress();
    in.field("progress", p);
}

}  // namespace framework
