/*
 * Shows one randomly chosen pattern whenever its object is enabled and hides it again when the
 * object is disabled. activePattern carries the choice from onEnable() to onDisable(), so it must
 * not change in between.
 */
#include "game/world/collectibles/collectibles.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"

namespace zoomaloo {

namespace {
// Touches every active descendant again; hidden ones stay hidden.
void activateActiveDescendants(engine::GameObject& o) {
    for (engine::GameObject* c : o.children()) {
        // A hidden child ends the walk on its branch, so whatever lies below it is not touched
        // either.
        if (!c->activeSelf()) continue;
        c->setActive(true);
        activateActiveDescendants(*c);
    }
}
}  // namespace

void Collectibles::onEnable() {
    if (collectible.empty()) return;
    engine::Random* shared = engine::findService<engine::Random>(world());
    engine::Random& r = shared ? *shared : ownRandom_;
    // Used directly as an index, so the upper bound must be exclusive: three patterns give 0, 1 or
    // 2.
    activePattern = r.range(0, static_cast<int>(collectible.size()));
    engine::GameObject* pattern = collectible[static_cast<std::size_t>(activePattern)];
    if (!pattern) return;
    pattern->setActive(true);
    activateActiveDescendants(*pattern);
}

void Collectibles::onDisable() {
    // activePattern starts at 0 even when the list is empty, so the index is checked again here.
    if (activePattern < 0 || activePattern >= static_cast<int>(collectible.size())) return;
    engine::GameObject* pattern = collectible[static_cast<std::size_t>(activePattern)];
    if (pattern && !pattern->destroyPending()) pattern->setActive(false);
}

void Collectibles::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    for (engine::GameObject*& o : collectible)
        o = map.remap(o);
}

void Collectibles::inspect(engine::Inspector& in) {
    in.field("activePattern", activePattern);
    in.field("collectible", collectible);
}

}  // namespace zoomaloo
