#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace zoomaloo {

// The copy of an effect template a creature shows when something happens to it. Creature
// templates carry it as an inactive child named after the effect, so that nothing has to be
// made during a run; a creature without one copies the template the first time, once.
class EffectCopy {
  public:
    // Shows the effect at `at` in the world (not under the owner, which may hide or go at
    // once) and returns it, restarted; null without a template.
    engine::GameObject* showAt(engine::GameObject& owner, const engine::GameObject* effect,
                               engine::Vec3 at);
    // Forgets the copy (a cloned owner finds its own).
    void reset() { copy_ = nullptr; }
    [[nodiscard]] engine::GameObject* copy() const { return copy_; }

  private:
    engine::GameObject* copy_ = nullptr;
};

}  // namespace zoomaloo
