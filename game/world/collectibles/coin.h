#pragma once

#include "framework/characters/pickable_object.h"

namespace zoomaloo {

// A points coin: picking it adds PointsToAdd to the game manager's score.
class Coin : public engine::Behaviour<Coin, framework::PickableObject> {
  public:
    int PointsToAdd = 10;

    void inspect(engine::Inspector& inspector) override;

  protected:
    void ObjectPicked() override;
};

}  // namespace zoomaloo
