#pragma once

#include <vector>

#include "game/run/constants.h"

namespace engine {
class World;
}

namespace zoomaloo {

class levelHandler;

// Switches the world to `environment` as running through its portal does: stores it, sets the
// run controller's theme index, plays the portal's entry sound (none for normal), switches the
// music (halloween's and christmas's own, else the normal music), shows the meteors only in
// night and re-themes every handler listed (every handler of the world when none is).
void SwitchEnvironment(engine::World& world, Constants::environments environment,
                       const std::vector<levelHandler*>& handlers);

// The music for an environment: halloween and christmas have their own, every other world
// plays the normal music.
[[nodiscard]] Constants::environments musicOf(Constants::environments environment);

}  // namespace zoomaloo
