#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/random/random.h"

namespace framework {
class ObjectPooler;
}

namespace zoomaloo {

// Base of every spawner: takes objects from the object pool on its own object, scales and turns
// them at random within bounds, places and activates them.
class Spawner : public engine::Behaviour<Spawner> {
  public:
    engine::Vec3 MinimumSize{1, 1, 1};
    engine::Vec3 MaximumSize{1, 1, 1};
    bool PreserveRatio = false;
    engine::Vec3 MinimumRotation{};
    engine::Vec3 MaximumRotation{};
    bool Spawning = true;
    bool OnlySpawnWhileGameInProgress = true;
    float InitialDelay = 0;

    void onCreate() override;
    void inspect(engine::Inspector& inspector) override;

    // Places and activates a pooled object at spawnPosition; null when it may not spawn now or
    // the pool is empty.
    virtual engine::GameObject* Spawn(engine::Vec3 spawnPosition,
                                      bool triggerObjectActivation = true);

    [[nodiscard]] framework::ObjectPooler* pool() const { return objectPooler_; }

  protected:
    engine::Random& random();
    [[nodiscard]] bool mayOnlySpawnInProgressNow() const;
    static void reactivateChildren(engine::GameObject& object);

    framework::ObjectPooler* objectPooler_ = nullptr;
    double startTime_ = 0;
    engine::Random ownRandom_{0x59a3};
};

}  // namespace zoomaloo
