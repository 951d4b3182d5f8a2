#pragma once

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

namespace zoomaloo {

// On the sprite child of a berry: bobs its local y to 1 and back every 0.5 s after `_delay`
// (staggered delays make a pattern ripple). The berry's burst animation ends with the event
// "DisableParent", which hides the berry until its pattern is shown again.
class MoveBerriesUpAndDown : public engine::Behaviour<MoveBerriesUpAndDown>,
                             public engine::AnimationEventReceiver {
  public:
    float _delay = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;
    void onAnimationEvent(const engine::AnimationEvent& event) override;

    // Deactivates the berry (the parent of this sprite).
    void DisableParent();

  private:
    engine::TweenHandle bob_;
};

// A generic pickup that bobs (local y to 1 and back over 1.5 s) and blinks (the first child's
// sprite fades out and in over 0.5 s).
class MoveObjectUpAndDown : public engine::Behaviour<MoveObjectUpAndDown> {
  public:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::TweenHandle bob_;
    engine::TweenHandle blink_;
};

}  // namespace zoomaloo
