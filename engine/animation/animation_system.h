#pragma once

#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class Animator;

// Advances every live Animator once per frame (world.addSystem<AnimationSystem>()), after the
// frame hooks: parameters set in update() take effect in the same frame.
class AnimationSystem final : public WorldSystem {
  public:
    AnimationSystem();

    void frame(float dt) override;
    void endFrame() override;
    [[nodiscard]] std::size_t animatorCount() const { return live_; }

  private:
    friend class Animator;

    void add(Animator& a);
    void remove(Animator& a);

    // Holes (null) left by removal are closed at the end of the frame, so that an event handler
    // may switch animators on and off while the list is walked.
    std::vector<Animator*> animators_;
    std::size_t live_ = 0;
    bool holes_ = false;
};

}  // namespace engine
