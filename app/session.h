#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/scenario/scenario_runner.h"
#include "engine/random/random.h"

namespace engine {
class App;
class DeviceClock;
class InspectorOverlay;
class Settings;
class Vibration;
class World;
}  // namespace engine

namespace services {
class DesktopNotifier;
}

namespace app {

class FrameGrabber;
class OnlineServices;
class Recorder;

// One run of the game: the store, the world with its systems and services, the App (window or
// headless target), the first scene, and the script, dump and recording of a scripted run.
//
//   Session s(options);
//   if (int code = s.start()) return code;
//   while (s.step()) {}
//   return s.finish();
class Session {
  public:
    explicit Session(Options options, std::chrono::steady_clock::time_point started =
                                          std::chrono::steady_clock::now());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Builds everything and loads the first scene: 0, or the exit code to end with (2 for a bad
    // script, 1 when the window or the first scene cannot be made).
    [[nodiscard]] int start();
    // Applies the commands now due and runs one frame; false once the run is over.
    bool step();
    // Writes the dump and the recording; the exit code of the run.
    [[nodiscard]] int finish();

    [[nodiscard]] engine::World& world() const { return *world_; }
    [[nodiscard]] engine::App& app() const { return *app_; }
    [[nodiscard]] engine::Settings& settings() const { return *settings_; }
    [[nodiscard]] std::uint64_t seed() const { return seed_; }
    // The first interactive frame has been shown (the main menu, or the demo).
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const std::string& firstScene() const { return firstScene_; }

  private:
    void buildWorld();
    void checkReady();

    Options options_;
    std::chrono::steady_clock::time_point started_;
    std::filesystem::path dataDir_;
    std::uint64_t seed_ = 0;
    engine::Random random_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<engine::Vibration> vibration_;
    std::unique_ptr<engine::DeviceClock> clock_;
    std::unique_ptr<services::DesktopNotifier> notifier_;  // window runs only
    std::unique_ptr<engine::InspectorOverlay> inspector_;
    std::unique_ptr<FrameGrabber> grabber_;
    std::unique_ptr<OnlineServices> online_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<ScenarioRunner::Context> context_;  // built once: no per-frame copies
    std::string firstScene_, menuScene_;
    float frameStep_ = 1.0f / 60.0f;
    bool stopAtScriptEnd_ = false;
    bool hadScript_ = false;
    bool ready_ = false;
    bool over_ = false;
    int exitCode_ = 0;
};

}  // namespace app
