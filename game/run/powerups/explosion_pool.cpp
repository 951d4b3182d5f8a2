/*
 * Keeps a fixed set of ready-made explosion objects for each effect and hands them out in
 * rotation. prepare() has to run for an effect before show() can display it. Both look the effect
 * up by its address in the same list, so callers must pass the same object to both.
 */
#include "game/run/powerups/explosion_pool.h"

#include "engine/core/world.h"

namespace zoomaloo {

ExplosionPool& ExplosionPool::of(engine::World& world) {
    if (engine::GameObject* holder = world.find(kObjectName))
        if (auto* pool = holder->getComponent<ExplosionPool>()) return *pool;
    return world.createObject(kObjectName).addComponent<ExplosionPool>();
}

void ExplosionPool::prepare(const engine::GameObject& effect) {
    for (const Copies& c : copies_)
        if (c.effect == &effect) return;
    Copies c;
    c.effect = &effect;
    for (std::size_t i = 0; i < kCopiesPerEffect; ++i) {
        // Children of the pool at its origin: a world position set on them is where they show.
        engine::GameObject& copy = world().instantiate(effect, &gameObject());
        copy.setActive(false);
        c.objects.push_back(&copy);
    }
    copies_.push_back(std::move(c));
}

void ExplosionPool::show(const engine::GameObject& effect, engine::Vec3 at) {
    for (Copies& c : copies_) {
        if (c.effect != &effect || c.objects.empty()) continue;
        // next only grows and the remainder picks the copy: with two copies, calls 0, 1 and 2 use
        // copies 0, 1 and 0.
        engine::GameObject* e = c.objects[c.next++ % c.objects.size()];
        e->setActive(false);  // a reused explosion starts over
        e->transform().setPosition(at);
        e->setActive(true);
        return;
    }
}

std::size_t ExplosionPool::copyCount() const {
    std::size_t n = 0;
    for (const Copies& c : copies_)
        n += c.objects.size();
    return n;
}

}  // namespace zoomaloo
