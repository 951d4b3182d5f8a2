/*
 * Creates a holder object when the component starts and clones one template under it a fixed
 * number of times.
 */
#include "game/world/platforms/pool_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"

namespace zoomaloo {

void PoolManager::start() {
    newPoolObject = &world().createObject("PoolObjects");
    // The holder already exists at this point, so without a template it stays in the world empty,
    // after a logged error.
    if (!obstacle) {
        spdlog::error("pool manager '{}' has no obstacle to copy", gameObject().path());
        return;
    }
    for (int i = 0; i < kCopies; ++i)
        world().instantiate(*obstacle, newPoolObject);
}

void PoolManager::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    newPoolObject = nullptr;             // a copy fills a holder of its own
}

void PoolManager::inspect(engine::Inspector& in) {
    in.field("newPoolObject", newPoolObject);
    in.field("obstacle", obstacle);
    in.field("checkPoint", checkPoint);
    in.field("obsList", obsList);
    in.field("checkList", checkList);
}

}  // namespace zoomaloo
