#pragma once

namespace engine {
class World;
}

namespace zoomaloo::scene {

// Places the scene's small living touches on what the builders made, found by name: a speed
// trail behind every Hoofling (shown in flight and while boosted), a flame tail on every
// fireball, a comet tail on the night meteor, an owl watching the Hoofling from each checkpoint
// flag, coins and power-up pick-ups that turn like coins, a breathing glow behind the power-ups,
// and sparks round the portals and embers over the fires that run only while they are on
// screen. Call it once the templates exist and before any pool copies them. While the player
// asks for reduced motion (set at any moment, the pause screen included) nothing spins or
// pulses.
void addSceneryTouches(engine::World& world);

}  // namespace zoomaloo::scene
