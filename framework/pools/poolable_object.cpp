/*
 * Switches an object off to return it to its pool, on request or when a timer started on enabling
 * runs out.
 */
#include "framework/pools/poolable_object.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"

namespace framework {

void PoolableObject::Destroy() {
    gameObject().setActive(false);
}

void PoolableObject::TriggerOnSpawnComplete() {
    for (std::size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i].fn) handlers_[i].fn();
}

void PoolableObject::onSpawnComplete(const engine::Component* owner,
                                     std::function<void()> handler) {
    handlers_.push_back({owner, std::move(handler)});
}

void PoolableObject::componentRemoved(const engine::Component* owner) {
    // One owner may have registered several handlers; all of them go.
    std::erase_if(handlers_, [&](const Handler& h) { return h.owner == owner; });
}

void PoolableObject::onEnable() {
    if (LifeTime > 0) invoke("Destroy", LifeTime, [this] { Destroy(); });
}

void PoolableObject::onDisable() {
    // A timer left from this use could cut the next one short: with LifeTime 5, an object recycled
    // after 2 seconds has 3 still to run.
    cancelInvoke("Destroy");
}

void PoolableObject::inspect(engine::Inspector& in) {
    ObjectBounds::inspect(in);
    in.field("LifeTime", LifeTime);
    in.op("Destroy", [this] { Destroy(); });
    in.op("TriggerOnSpawnComplete", [this] { TriggerOnSpawnComplete(); });
}

}  // namespace framework
