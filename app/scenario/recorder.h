#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace app {

// Writes what a run received as a script that replays it: the input events the input system
// recorded (devices and scripted input alike) and the script commands that change state
// (click, call, store edits, focus, quit), in the order they happened.
class Recorder {
  public:
    Recorder(engine::World& world, engine::Input& input);

    // Before each frame: remembers when the frame starts, to turn event frames into times.
    void beforeFrame();
    // Picks up the input events recorded since the last call.
    void absorbInput();
    // A command that is not input, applied now.
    void addCommand(const std::string& text);
    // The run ends now: a final `quit` so the replay stops at the same time.
    void finish();

    [[nodiscard]] std::string script(std::uint64_t seed) const;
    bool write(const std::filesystem::path& path, std::uint64_t seed, std::string& error) const;

    // The script line of one event (without its time); empty for none.
    [[nodiscard]] static std::string eventLine(const engine::InputEvent& e);

  private:
    [[nodiscard]] double frameStartTime(std::int64_t frame) const;

    struct Line {
        double time;
        std::string text;
    };
    engine::World& world_;
    engine::Input& input_;
    std::vector<double> frameStarts_;  // [k]: unscaled time when k frames had run
    std::size_t consumed_ = 0;
    std::vector<Line> lines_;
    bool finished_ = false;
};

}  // namespace app
