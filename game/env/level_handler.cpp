/*
 * Collects the re-skinnable sprites of a pool's copies at start and again before every theme
 * change, so copies made in between change their look too.
 */
#include "game/env/level_handler.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "framework/pools/object_pooler.h"
#include "game/env/image_changer.h"

namespace zoomaloo {

void levelHandler::start() {
    listPoolCopies();
}

void levelHandler::listPoolCopies() {
    if (!pool) return;
    const auto& copies = pool->pooled();
    // Picks up where the last call stopped: with 5 copies done and 8 in the pool, entries 5 to 7
    // are visited. A null entry counts as done.
    for (; listedCopies_ < copies.size(); ++listedCopies_)
        if (engine::GameObject* copy = copies[listedCopies_])
            copy->getComponentsInChildren(levelObj, true);
}

void levelHandler::ChangeTheme() {
    listPoolCopies();
    for (ImageChanger* changer : levelObj)
        if (changer) changer->ExecuteChangeBG();
}

void levelHandler::remapReferences(const engine::CloneMap& map) {
    for (ImageChanger*& changer : levelObj)
        changer = map.remap(changer);
    pool = map.remap(pool);
    listedCopies_ = 0;
}

void levelHandler::inspect(engine::Inspector& in) {
    in.op("ChangeTheme", [this] { ChangeTheme(); });
}

}  // namespace zoomaloo
