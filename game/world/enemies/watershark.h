#pragma once

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace zoomaloo {

// A shark in the water: a playable character ("Player") swimming into it sets off an explosion
// at the shark's nose and the shark is gone.
class Watershark : public engine::Behaviour<Watershark> {
  public:
    const engine::GameObject* Explosion = nullptr;  // effect template
    engine::Animator* _animator = nullptr;
    engine::GameObject* _camera = nullptr;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
