#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scenario/script.h"
#include "engine/input/input_event.h"

namespace engine {
class Input;
class Settings;
class World;
}  // namespace engine

namespace app {

class Recorder;

// Plays a script against a running world: before each frame, every command whose time has come
// (within half a frame) is applied in script order.
class ScenarioRunner {
  public:
    enum class Outcome { Running, Quit, Failed };

    struct Context {
        engine::World* world = nullptr;
        engine::Settings* settings = nullptr;
        engine::Input* input = nullptr;
        // Saves a picture of the current frame; returns an error text or empty.
        std::function<std::string(const std::string& path)> screenshot;
        Recorder* recorder = nullptr;
        float frameStep = 1.0f / 60.0f;
    };

    explicit ScenarioRunner(Script script);

    // Store edits at time 0 go in before the first scene loads.
    void applyStartupStoreEdits(engine::Settings& settings);

    // Applies what is due before the next frame.
    Outcome beforeFrame(const Context& context);

    // Commands (or a tap's release) still to come.
    [[nodiscard]] bool pending() const { return next_ < script_.commands.size() || !taps_.empty(); }
    // The time of the last command (0 for none).
    [[nodiscard]] double lastTime() const;
    // Why the run failed, and the exit code it asks for (2: script error, 1: a failed expect).
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] int exitCode() const { return exitCode_; }

  private:
    struct Tap {
        engine::Action action;
        std::uint8_t source;
    };
    Outcome apply(const ScriptCommand& c, const Context& ctx);
    Outcome fail(const ScriptCommand& c, const std::string& message, int code = 2);
    static bool isStoreEdit(const ScriptCommand& c);
    static void applyStoreEdit(const ScriptCommand& c, engine::Settings& settings);
    static std::string commandText(const ScriptCommand& c);

    Script script_;
    std::size_t next_ = 0;
    std::vector<Tap> taps_;  // released before the next frame
    std::vector<std::size_t> appliedAtStart_;
    std::string error_;
    int exitCode_ = 0;
};

// Reads and parses a script file; false with a message naming the file and line on failure.
bool loadScript(const std::string& path, Script& out, std::string& error);

}  // namespace app
