#include "game/world/start_ground.h"

#include "engine/core/game_object.h"

namespace zoomaloo {

void StartGround::start() {
    // Re-theming for the current environment joins with the environment work; the piece is
    // built from the current environment's art already.
    invoke("Deactivate", LifeSeconds, [this] { gameObject().setActive(false); });
}

}  // namespace zoomaloo
