#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class LevelManager;

// Builds the "Game" scene: the menu and the run together.
void buildGameScene(engine::World& world);

namespace scene {

// The environment's name as the art names it ("normal", "night", ...).
[[nodiscard]] std::string environmentName(int environment);

// Templates (never updated; copied by pools and the run controller).
// The ground chain's pieces: three 4-unit tiles of the ground's picture.
inline constexpr float kGroundPieceWidth = 12.0f;
std::vector<const engine::GameObject*> makeHooflingTemplates(engine::World& world, int playerLayer);
const engine::GameObject& makeGroundTemplate(engine::World& world, const std::string& env,
                                             int groundLayer);
const engine::GameObject& makeMenuPlatformTemplate(engine::World& world, const std::string& env,
                                                   int groundLayer);
std::vector<const engine::GameObject*> makeFloatingPlatformTemplates(engine::World& world,
                                                                     const std::string& env,
                                                                     int groundLayer);

// The menu, the run's display and the pause screen, wired to the run controller.
void buildGameInterface(engine::World& world, LevelManager& level);

}  // namespace scene
}  // namespace zoomaloo
