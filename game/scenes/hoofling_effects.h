#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo::scene {

// Gives a Hoofling template its power-up pieces: the five fireballs, the shield, magnet and fly
// effects and the explosion, all hidden until a power-up shows them.
void addHooflingEffects(engine::World& world, engine::GameObject& hoofling);

// The five fireball templates (fireBall ... fireBall4), made on the first call of a scene.
[[nodiscard]] std::vector<const engine::GameObject*> fireballTemplates(engine::World& world);

}  // namespace zoomaloo::scene
