#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// A berry on a platform: the character counts it on contact; the berry bursts and hides, and
// comes back when its platform is reused.
class BerryPickup : public engine::Behaviour<BerryPickup> {
  public:
    float BobHeight = 0.15f;
    float BobSpeed = 3;

    void onCreate() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    float baseY_ = 0;
    float phase_ = 0;
};

}  // namespace zoomaloo
