#pragma once

#include "game/world/spawner.h"

namespace zoomaloo {

// Lays an endless chain of objects edge to edge ahead of the player, with gaps and height steps.
class DistanceSpawner : public engine::Behaviour<DistanceSpawner, Spawner> {
  public:
    enum class GapOrigins : int { Spawner = 0, LastSpawnedObject = 1 };

    GapOrigins GapOrigin = GapOrigins::Spawner;
    engine::Vec3 MinimumGap{1, 1, 1};
    engine::Vec3 MaximumGap{1, 1, 1};
    float MinimumYClamp = 0;
    float MaximumYClamp = 0;
    float MinimumZClamp = 0;
    float MaximumZClamp = 0;
    bool SpawnRotatedToDirection = true;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    virtual void CheckSpawn();
    virtual void DistanceSpawn(engine::Vec3 spawnPosition);
    [[nodiscard]] virtual engine::Vec3 ClampedPosition(engine::Vec3 position) const;
    [[nodiscard]] virtual engine::Vec3 ClampedPositionRelative(engine::Vec3 position,
                                                               engine::Vec3 relativePosition) const;

    [[nodiscard]] engine::GameObject* lastSpawned() const { return lastSpawnedObject_; }

    // The three height steps of the spawner-origin mode.
    static constexpr float kHeightSteps[3] = {0.0f, 3.14f, 7.4f};

  private:
    engine::Vec3 randomGap();
    engine::GameObject* lastSpawnedObject_ = nullptr;
    float nextSpawnDistance_ = 0;
    engine::Vec3 gap_{};
};

}  // namespace zoomaloo
