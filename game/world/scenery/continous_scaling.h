#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// Pulses its object: every frame the local scale is `finalScale` × the curve at the current
// game time; the curve goes back and forth past its end. The default curve breathes between
// 0.85 and 1 over 0.6 s.
class ContinousScaling : public engine::Behaviour<ContinousScaling> {
  public:
    engine::AnimationCurve animationCurve = engine::AnimationCurve::easeInOut(0, 0.85f, 0.6f, 1);
    engine::Vec3 initialScale{1, 1, 1};  // not used after it is recorded
    engine::Vec3 finalScale{1.3f, 1.3f, 1.3f};
    float graphValue = 0;

    void onCreate() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
