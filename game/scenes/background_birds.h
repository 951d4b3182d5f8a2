#pragma once

namespace engine {
class World;
}

namespace zoomaloo {

class LevelManager;

namespace scene {

// The two birds of the backdrop's sky, flapping where they are; at a checkpoint of the normal
// world the run controller loops one of them (RotateBird). Each bird is a pivot turned to 180
// degrees with its picture hung below it turned back, so that at rest the picture is upright
// and a turn of the pivot carries it round a loop the way it faces. Needs the backdrop
// ("Parallax") to be built.
void makeBackgroundBirds(engine::World& world, LevelManager& level);

}  // namespace scene
}  // namespace zoomaloo
