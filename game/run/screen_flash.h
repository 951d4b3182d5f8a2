#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// The run's white flash over the whole screen (a checkpoint, a portal), on the object that is
// shown for a moment and hidden again by whoever showed it. Each time it shows it takes its
// look from the comfort setting of the moment: a white at `Alpha` at once, or under reduced
// motion a faint white (`SoftAlpha`) that fades in and out, with no cut and no blinking.
class ScreenFlash : public engine::Behaviour<ScreenFlash> {
  public:
    float Alpha = 0.55f;
    float SoftAlpha = 0.15f;
    float SoftFadeSeconds = 0.3f;  // in, and out again before the flash is hidden
    float ShownSeconds = 0.9f;     // how long the callers keep it up

    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

  private:
    void fadeOut();
};

}  // namespace zoomaloo
