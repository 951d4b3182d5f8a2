#pragma once

#include "engine/core/component.h"
#include "engine/random/random.h"

namespace zoomaloo {

// A meteor crossing the night sky: from (x in [5, 15], 11) down to (x in [-15, -10], 2) over 3 to
// 5 whole seconds after a wait of 1 or 2 whole seconds, then again, for as long as it is shown.
// The places are in its parent's space, so the scene can put the fall where its sky is.
class Meteor : public engine::Behaviour<Meteor> {
  public:
    static constexpr float kStartY = 11;
    static constexpr float kEndY = 2;

    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    // Starts one fall.
    void Spawn();

  private:
    engine::Random& random();
    engine::Random ownRandom_{0x3E7E0};
};

}  // namespace zoomaloo
