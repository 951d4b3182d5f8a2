#pragma once

#include "engine/core/component.h"
#include "engine/core/inspect.h"
#include "engine/core/math.h"

namespace zoomaloo {

// The ring of fire: stays around the player character while shown, turning. The fireballs it
// carries are its children.
class RingOfFire : public engine::Behaviour<RingOfFire> {
  public:
    float DegreesPerSecond = -360;
    engine::Vec3 Offset{0, 0.7f, 0};  // from the character's feet to its middle

    void lateUpdate() override;
    void inspect(engine::Inspector& in) override {
        in.field("DegreesPerSecond", DegreesPerSecond);
        in.field("Offset", Offset);
    }
};

}  // namespace zoomaloo
