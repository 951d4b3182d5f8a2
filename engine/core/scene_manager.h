#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

// A scene load running over several frames. Progress climbs to 0.9 while the scene is prepared
// and holds there until activation is allowed; then the scene is built at the end of a frame and
// progress becomes 1.
class AsyncSceneLoad {
  public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::string& sceneName() const { return scene_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    int framesLeft_ = 0;
    int framesTotal_ = 1;
    bool done_ = false;
};

// Scenes are C++ builder functions registered by name. Loads take effect at the end of the
// frame: every object that does not survive loads is removed, then the builder runs.
class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    void add(std::string name, SceneBuilder builder);
    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> names() const;

    // Returns false (with an error line) for an unknown scene.
    bool load(std::string_view name);
    // Builds the scene now; for start-up, outside any frame.
    bool loadImmediately(std::string_view name);
    // Null for an unknown scene. preparationFrames sets how many frames the progress takes.
    std::shared_ptr<AsyncSceneLoad> loadAsync(std::string_view name, int preparationFrames = 8);

    [[nodiscard]] const std::string& activeScene() const { return active_; }
    // Incremented each time a scene is built.
    [[nodiscard]] int loadCount() const { return loadCount_; }
    // Called after every scene is built (for services that re-wire to the new scene).
    void onLoaded(std::function<void(const std::string&)> callback) {
        loadedCallbacks_.push_back(std::move(callback));
    }

    // Called by the world once per frame, after deferred destruction.
    void endOfFrame();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    const Entry* findEntry(std::string_view name) const;
    void build(const Entry& entry);

    World& world_;
    std::vector<Entry> scenes_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    std::vector<std::function<void(const std::string&)>> loadedCallbacks_;
    int loadCount_ = 0;
};

}  // namespace engine
