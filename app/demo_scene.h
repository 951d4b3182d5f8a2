#pragma once

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace app {

// The scene of `--demo` (and of builds without the game): the engine's physics, tween, render
// and UI demos together under one name, each given sprites and a corner of the screen.
inline constexpr const char* kDemoScene = "Demo";

void registerDemoScene(engine::World& world);

// Jumps on each main action the UI did not take (a tap, Space, a click on no control), so a
// scripted or recorded run leaves its input's timing in the dump.
class DemoJumper : public engine::Behaviour<DemoJumper> {
  public:
    int jumps = 0;
    int lastJumpFrame = -1;
    float velocity = 0;
    float jumpSpeed = 7;
    float gravity = 20;
    float groundY = 0;

    void update() override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace app
