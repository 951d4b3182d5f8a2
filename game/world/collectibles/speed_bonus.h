#pragma once

#include "framework/characters/pickable_object.h"

namespace zoomaloo {

// A speed bonus: picking it multiplies the run speed by SpeedFactor for EffectDuration seconds.
class SpeedBonus : public engine::Behaviour<SpeedBonus, framework::PickableObject> {
  public:
    float SpeedFactor = 2;
    float EffectDuration = 5;

    void inspect(engine::Inspector& inspector) override;

  protected:
    void ObjectPicked() override;
};

}  // namespace zoomaloo
