#pragma once

#include "engine/core/component.h"
#include "game/world/enemies/effect_copy.h"

namespace engine {
class Animator;
}

namespace zoomaloo {

// A shark in the water: a playable character ("Player") swimming into it sets off an explosion
// at the shark's nose and the shark is gone (until its pool or scene shows it again). The
// explosion is the template's copy carried as an inactive child (see EffectCopy).
class Watershark : public engine::Behaviour<Watershark> {
  public:
    const engine::GameObject* Explosion = nullptr;  // effect template
    engine::Animator* _animator = nullptr;
    engine::GameObject* _camera = nullptr;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    EffectCopy explosion_;
};

}  // namespace zoomaloo
