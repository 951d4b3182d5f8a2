#pragma once

namespace engine {
class World;
}

namespace zoomaloo {

class LevelManager;

namespace scene {

// The special-power pick-up ("SpecialPowerObj"): a small ring of fire round a fireball that the
// run controller shows every 100 or 150 m at one of its two parking places, just right of the
// view, from where it scrolls in with the world at hop or full-jump height. Touching it stores
// one special shot (the character's contact table). Hidden until first called.
void makeSpecialPowerPickup(engine::World& world, LevelManager& level);

}  // namespace scene
}  // namespace zoomaloo
