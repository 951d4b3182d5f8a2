/*
 * Sets the object's scale each frame from a looping curve read at the game time.
 */
#include "game/world/scenery/continous_scaling.h"

#include "engine/core/inspect.h"
#include "engine/core/time.h"

namespace zoomaloo {

void ContinousScaling::onCreate() {
    initialScale = transform().localScale();
    finalScale = {1.3f, 1.3f, 1.3f};
    animationCurve.postWrapMode = engine::AnimationCurve::WrapMode::PingPong;
}

void ContinousScaling::update() {
    graphValue = animationCurve.evaluate(static_cast<float>(time().time()));
    // Computed from finalScale, not from the current scale, so nothing builds up: a curve value of
    // 0.85 gives 1.3 * 0.85 = 1.105.
    transform().setLocalScale(finalScale * graphValue);
}

void ContinousScaling::inspect(engine::Inspector& in) {
    in.field("initialScale", initialScale);
    in.field("finalScale", finalScale);
    in.field("graphValue", graphValue);
}

}  // namespace zoomaloo
