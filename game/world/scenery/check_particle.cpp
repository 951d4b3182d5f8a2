/*
 * Copies one sprite's visibility onto the active flags of two objects each frame, finding the
 * sprite on its own object when none was set.
 */
#include "game/world/scenery/check_particle.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/render/sprite_renderer.h"

namespace zoomaloo {

void CheckParticle::onCreate() {
    if (!sprite) sprite = getComponent<engine::SpriteRenderer>();
}

void CheckParticle::update() {
    // A missing or disabled sprite counts as unseen, so the particles go off.
    const bool seen = sprite && sprite->isActiveAndEnabled() && sprite->isVisible();
    // Comparing first limits setActive to real changes.
    for (engine::GameObject* p : {particle1, particle2})
        if (p && p->activeSelf() != seen) p->setActive(seen);
}

void CheckParticle::remapReferences(const engine::CloneMap& map) {
    particle1 = map.remap(particle1);
    particle2 = map.remap(particle2);
    sprite = map.remap(sprite);
}

void CheckParticle::inspect(engine::Inspector& in) {
    in.field("particle1", particle1);
    in.field("particle2", particle2);
    in.field("sprite", sprite);
}

}  // namespace zoomaloo
