#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// Keeps a trail on the same object honest when its object is reused: a pooled or re-fired object
// comes back somewhere else, and its trail would otherwise draw a streak from where it last was.
// On enable, and whenever the object jumps farther than `jumpDistance` within one frame, the
// fading trail is emptied (or the lagging trail's points are put back behind the object).
// With `trailLength` above 0 the fading trail drifts at the run speed and lives just long
// enough to stay about that long, however fast the run goes.
class TrailReset : public engine::Behaviour<TrailReset> {
  public:
    float jumpDistance = 2.5f;
    float trailLength = 0;  // world units; 0 leaves the trail's own velocity and lifetime

    void onEnable() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // Empties the trail (or settles it behind the object) now.
    void clearTrail();

  private:
    engine::Vec3 last_{};
};

}  // namespace zoomaloo
