#pragma once

#include "engine/core/component.h"
#include "engine/core/inspect.h"

namespace zoomaloo {

// Hides its object a while after each activation: reused one-shot effects (explosions, the
// flash) put themselves away.
class HideAfter : public engine::Behaviour<HideAfter> {
  public:
    float Seconds = 0.6f;

    void inspect(engine::Inspector& in) override { in.field("Seconds", Seconds); }

    void onEnable() override {
        invoke("HideAfter", Seconds, [this] { gameObject().setActive(false); });
    }
};

}  // namespace zoomaloo
