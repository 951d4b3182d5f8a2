#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/headless_driver.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/run/constants.h"
#include "game/scenes/game_scenes.h"

namespace zoomaloo::testing {

// The game as the application wires it, without a window or sound: real systems, a real store
// in a temporary folder, the engine's clock driven frame by frame.
class GameWorld {
  public:
    explicit GameWorld(const std::string& name, std::uint64_t seed = 7) : random_(seed) {
        engine::log::Options quiet;
        quiet.console = false;
        engine::log::init(quiet);
        // Unique per process: parameterised cases of one test run side by side under CTest.
        dir_ = std::filesystem::temp_directory_path() /
               ("zoomaloo-game-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<engine::Settings>(dir_);
        // The world exists from the start, so a test can set stored state and settings before
        // the first scene loads; they are this world's alone.
        world_ = std::make_unique<engine::World>();
        Constants::Instance().Bind(store_.get(), [] { return ScreenMetrics{1920, 1080, 96}; });
    }
    ~GameWorld() {
        world_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Adds the world's systems and loads the first scene. Booting again loads the scene anew
    // in the same world, as a scene reload does.
    void boot(const char* scene = kFirstScene) {
        engine::World& w = *world_;
        if (driver_) {
            w.scenes().loadImmediately(scene);
            return;
        }
        w.addSystem<engine::PhysicsWorld>();
        w.addSystem<engine::AnimationSystem>();
        w.addSystem<engine::TweenSystem>(w);
        auto& ui = w.addSystem<engine::UISystem>(w);
        engine::AudioSystem::Options silent;
        silent.silent = true;
        auto& audio = w.addSystem<engine::AudioSystem>(w, silent);
        input_ = &w.addSystem<engine::Input>(w);
        ui.attachInput(*input_);
        engine::provideService(w, store_.get());
        engine::provideService(w, &random_);
        engine::provideService(w, input_);
        engine::provideService(w, &audio);
        registerGameScenes(w);
        w.scenes().loadImmediately(scene);
        driver_ = std::make_unique<engine::HeadlessDriver>(w, 1.0f / 60.0f);
    }

    engine::World& world() { return *world_; }
    engine::Settings& store() { return *store_; }
    engine::Input& input() { return *input_; }
    void run(double seconds) { driver_->runFor(seconds); }
    void frames(int n) { driver_->runFrames(n); }
    // Runs until the scene is `name` or `limit` seconds have passed; true when it got there.
    bool runUntilScene(const std::string& name, double limit) {
        driver_->runFor(limit, [&] { return world_->scenes().activeScene() == name; });
        return world_->scenes().activeScene() == name;
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Settings> store_;
    engine::Random random_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::Input* input_ = nullptr;
};

}  // namespace zoomaloo::testing
