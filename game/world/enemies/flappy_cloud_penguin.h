#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace framework {
class PoolableObject;
}

namespace zoomaloo {

// A pooled cloud penguin: each time a spawner has placed it, it either hangs upside down from
// the top of the sky band or stands on its bottom, poking 1 to (height - 2) units into the band,
// by which half of the band the spawner put it in. x stays where the spawner put it.
class FlappyCloudPenguin : public engine::Behaviour<FlappyCloudPenguin> {
  public:
    float SkyBottomY = -4;
    float SkyTopY = 7;
    float _middleY = 0;
    engine::SpriteRenderer* _renderer = nullptr;
    engine::Vec3 _oddVector{1, -1, 1};

    void onCreate() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void OnSpawnComplete();

  private:
    framework::PoolableObject* poolable_ = nullptr;
};

}  // namespace zoomaloo
