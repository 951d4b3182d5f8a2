#pragma once

#include "engine/animation/animation_clip.h"

namespace engine {

// Implemented by components that want the clip events of the Animator on their object:
//   class Jumper : public engine::Behaviour<Jumper, PlayableCharacter>,
//                  public engine::AnimationEventReceiver { ... };
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
