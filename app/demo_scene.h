#pragma once

namespace engine {
class World;
}

namespace app {

// The scene of `--demo` (and of builds without the game): the engine's physics, tween, render
// and UI demos together under one name, each given sprites and a corner of the screen.
inline constexpr const char* kDemoScene = "Demo";

void registerDemoScene(engine::World& world);

}  // namespace app
