/*
 * Builds sets of inactive copies from templates and lends them out, so that objects can be reused
 * instead of created each time. The base owns the holder object and the list of copies, while the
 * derived poolers decide what to fill and which copy to hand out. Filling happens once, at start()
 * or at the first request, whichever comes first. A copy counts as free while it is inactive, so
 * there is no separate call to return one.
 */
#include "framework/pools/object_pooler.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"

namespace framework {

void ObjectPooler::start() {
    fill();
}

void ObjectPooler::fill() {
    if (filled_) return;
    // Set before the work begins, so a later start() or request does not build a second holder and
    // set of copies.
    filled_ = true;
    holder_ = &world().createObject("[" + typeName() + "] " + gameObject().name());
    holderId_ = holder_->id();
    fillObjectPool();
}

void ObjectPooler::onDestroy() {
    // The holder is a root of its own; it goes with the pool's scene, or with the pool. A scene
    // unload frees roots in slot order, so the holder (and the copies under it) may already be
    // gone: find it among the live objects before touching it.
    bool holderAlive = false;
    if (holder_)
        world().forEachObject([&](engine::GameObject& o) {
            // The address alone is not enough, since a new object may occupy the freed memory; the
            // id tells them apart.
            holderAlive = holderAlive || (&o == holder_ && o.id() == holderId_);
        });
    if (holderAlive && !holder_->destroyPending()) world().destroy(holder_);
    holder_ = nullptr;
    pooled_.clear();
}

void ObjectPooler::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    // A copied pooler builds its own pool.
    holder_ = nullptr;
    // Drops the pointers only; the objects they name belong to the original's pool.
    pooled_.clear();
    filled_ = false;
}

engine::GameObject& ObjectPooler::addToPool(const engine::GameObject& objectTemplate) {
    // Parented to the holder, so destroying the holder in onDestroy() takes the copies along.
    engine::GameObject& copy = world().instantiate(objectTemplate, holder_);
    copy.setActive(false);
    pooled_.push_back(&copy);
    return copy;
}

engine::GameObject& ObjectPooler::grow(const engine::GameObject& objectTemplate) {
    spdlog::debug("pool of {} grows past {} copies", objectTemplate.name(), pooled_.size());
    return addToPool(objectTemplate);
}

engine::Random& ObjectPooler::random() {
    if (auto* r = engine::findService<engine::Random>(world())) return *r;
    return ownRandom_;
}

// ---- SimpleObjectPooler -----------------------------------------------------------------------

void SimpleObjectPooler::fillObjectPool() {
    if (!GameObjectToPool) {
        spdlog::error("pool '{}' has no template to pool", gameObject().path());
        return;
    }
    pooled_.reserve(static_cast<std::size_t>(PoolSize));
    for (int i = 0; i < PoolSize; ++i)
        addToPool(*GameObjectToPool);
}

// The copy comes back still inactive, and the caller must activate it before asking again, or the
// same one is returned. Null means that every copy is in use and the pool may not grow, or that
// there is no template.
engine::GameObject* SimpleObjectPooler::GetPooledGameObject() {
    fill();
    for (engine::GameObject* o : pooled_)
        if (!o->activeSelf()) return o;
    if (PoolCanExpand && GameObjectToPool) return &grow(*GameObjectToPool);
    return nullptr;
}

void SimpleObjectPooler::inspect(engine::Inspector& in) {
    in.field("PoolSize", PoolSize);
    in.field("PoolCanExpand", PoolCanExpand);
    in.field("GameObjectToPool", GameObjectToPool);
}

// ---- MultipleObjectPooler ---------------------------------------------------------------------

void MultipleObjectPooler::fillObjectPool() {
    std::size_t total = 0;
    // Negative sizes count as 0 here, as they do in the fill loop below; otherwise the cast would
    // turn them into huge totals.
    for (const auto& e : Pool)
        total += static_cast<std::size_t>(std::max(0, e.PoolSize));
    pooled_.reserve(total);
    for (const auto& e : Pool) {
        if (!e.GameObjectToPool) continue;
        for (int i = 0; i < e.PoolSize; ++i)
            addToPool(*e.GameObjectToPool);
    }
}

engine::GameObject* MultipleObjectPooler::inactiveCopyOf(const engine::GameObject* objectTemplate) {
    // Copies are matched to their template by name, so this relies on pooled objects keeping that
    // name and on templates having distinct ones.
    for (engine::GameObject* o : pooled_)
        if (!o->activeSelf() && o->name() == objectTemplate->name()) return o;
    return nullptr;
}

engine::GameObject* MultipleObjectPooler::GetPooledGameObject() {
    fill();
    if (Pool.empty()) return nullptr;
    // Try templates starting from the chosen one, so an exhausted kind falls back to another.
    const std::size_t count = Pool.size();
    // In sequence mode next_ advances once per request, even if the entry it picks is skipped.
    // With 3 entries and next_ at 4, first is 1 and the order tried is 1, 2, 0.
    const std::size_t first =
        PoolingMethod == PoolingMethods::Random ? random().index(count) : (next_++ % count);
    for (std::size_t k = 0; k < count; ++k) {
        const PoolEntry& e = Pool[(first + k) % count];
        if (!e.Enabled || !e.GameObjectToPool) continue;
        if (engine::GameObject* o = inactiveCopyOf(e.GameObjectToPool)) return o;
        // A kind that may expand grows at once, so the search moves on only from entries that are
        // disabled, lack a template or are exhausted at a fixed size.
        if (e.PoolCanExpand) return &grow(*e.GameObjectToPool);
    }
    return nullptr;
}

void MultipleObjectPooler::inspect(engine::Inspector& in) {
    in.field("PoolingMethod", PoolingMethod);
    // A local count for display; editing it does not resize Pool.
    int entries = static_cast<int>(Pool.size());
    in.field("PoolEntries", entries);
}

}  // namespace framework
