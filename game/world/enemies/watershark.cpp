/*
 * Reacts to a player's trigger contact by showing the explosion copy at the shark's left edge and
 * then deactivating the shark.
 */
#include "game/world/enemies/watershark.h"

#include "engine/animation/animator.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "framework/characters/playable_character.h"

namespace zoomaloo {

void Watershark::onCreate() {
    _animator = getComponent<engine::Animator>();
    _camera = world().findWithTag("MainCamera");
}

void Watershark::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // The tag alone is not enough: the object or one of its parents must also carry a playable
    // character.
    if (o.tag() != "Player" || !o.getComponentInParent<framework::PlayableCharacter>()) return;
    // Without a renderer the box has no size, so the explosion appears at the shark's own x and y.
    engine::Bounds b{transform().position(), {0, 0, 0}};
    if (auto* r = getComponent<engine::Renderer>()) b = r->bounds();
    if (engine::GameObject* boom =
            explosion_.showAt(gameObject(), Explosion, {b.min().x, b.center.y, 0}))
        if (auto* a = boom->getComponent<engine::Animator>()) a->setBool("Explode", true);
    // The explosion is not under the shark, so it stays visible when the shark goes.
    gameObject().setActive(false);
}

void Watershark::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    _animator = nullptr;
    _camera = nullptr;
    explosion_.reset();
}

void Watershark::inspect(engine::Inspector& in) {
    in.field("_camera", _camera);
    in.field("Explosion", Explosion);
    in.field("_animator", _animator);
}

}  // namespace zoomaloo
