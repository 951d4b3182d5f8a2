#pragma once

namespace engine {
class GameObject;
}

namespace zoomaloo {

class LevelManager;

namespace scene {

// Adds the fire buttons, the power-up timer, the checkpoint text and the flash to the run
// display, and the world pieces of the power-ups, wired to the run controller.
void buildPowerUpInterface(engine::GameObject& canvas, LevelManager& level);

}  // namespace scene
}  // namespace zoomaloo
