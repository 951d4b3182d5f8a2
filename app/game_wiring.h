#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
class Settings;
}  // namespace engine

namespace app {

// The screen as the game reads it (from the App's Screen).
struct ScreenSize {
    int width = 0;
    int height = 0;
    float dpi = 0;
    std::string deviceModel;
};

// Binds the game's settings singleton to the store and the screen, and registers its scenes.
// With `bot`, a bot plays every run. Returns the scene to load first.
std::string wireGame(engine::World& world, engine::Settings& settings,
                     std::function<ScreenSize()> screen, bool bot = false);

// A developer session (`--debug`) opens the game's developer shortcuts (skipping a mission).
void setDeveloperSession(engine::World& world, bool on);

// The game's scene behind `--demo <name>` ("creatures": the creature showcase); "" for other
// names.
[[nodiscard]] std::string gameDemoScene(const std::string& name);

// The scene whose first frame counts as "interactive" (the main menu).
[[nodiscard]] const char* gameMenuScene();

}  // namespace app
