#pragma once

#include <functional>
#include <vector>

#include "framework/pools/object_bounds.h"

namespace framework {

// The pooled part of an object: it knows the object's bounds and width, goes back to its pool by
// deactivating, and tells scripts on the object when a spawner has finished placing it.
class PoolableObject : public engine::Behaviour<PoolableObject, ObjectBounds> {
  public:
    PoolableObject() = default;
    // Handlers belong to the scripts of one object and never travel to a copy.
    PoolableObject(const PoolableObject& other) : Behaviour(other), LifeTime(other.LifeTime) {}

    // Seconds an active object lives before it returns to the pool; 0: until recycled.
    float LifeTime = 0;

    // Returns the object to its pool.
    void Destroy();
    // Raised by spawners once the object is placed and activated.
    void TriggerOnSpawnComplete();
    void onSpawnComplete(const engine::Component* owner, std::function<void()> handler);

    void onEnable() override;
    void onDisable() override;
    void componentRemoved(const engine::Component* owner);
    void inspect(engine::Inspector& inspector) override;

  private:
    struct Handler {
        const engine::Component* owner;
        std::function<void()> fn;
    };
    std::vector<Handler> handlers_;
};

}  // namespace framework
