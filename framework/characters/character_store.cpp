/*
 * Finds the world's character store, adding one on first use so that callers always get one.
 */
#include "framework/characters/character_store.h"

#include "engine/core/world.h"

namespace framework {

CharacterStore& CharacterStore::of(engine::World& world) {
    if (auto* store = world.system<CharacterStore>()) return *store;
    return world.addSystem<CharacterStore>();
}

}  // namespace framework
