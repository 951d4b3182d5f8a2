#include "game/world/start_ground.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "game/env/level_handler.h"

namespace zoomaloo {

void StartGround::start() {
    // A scene that builds the piece from the current environment's art has no applier.
    if (levelHandler_) levelHandler_->ChangeTheme();
    invoke("Deactivate", LifeSeconds, [this] { gameObject().setActive(false); });
}

void StartGround::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    levelHandler_ = map.remap(levelHandler_);
}

}  // namespace zoomaloo
