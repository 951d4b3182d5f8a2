#pragma once

#include "engine/core/component.h"
#include "engine/core/inspect.h"
#include "engine/tween/tween_handle.h"

namespace zoomaloo {

// A fan beside a checkpoint: hops by Hop units and back every Period seconds, forever, after
// Delay seconds (staggered delays make the crowd cheer in a wave). Paused while hidden.
class CheeringFan : public engine::Behaviour<CheeringFan> {
  public:
    float Hop = 0.35f;
    float Period = 0.3f;
    float Delay = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override {
        in.field("Hop", Hop);
        in.field("Period", Period);
        in.field("Delay", Delay);
    }

  private:
    engine::TweenHandle hop_;
};

}  // namespace zoomaloo
