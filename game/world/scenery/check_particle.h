#pragma once

#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace zoomaloo {

// Runs two particle objects only while its sprite is on screen: off screen they are switched off,
// so effects nobody sees cost nothing.
class CheckParticle : public engine::Behaviour<CheckParticle> {
  public:
    engine::GameObject* particle1 = nullptr;
    engine::GameObject* particle2 = nullptr;
    engine::SpriteRenderer* sprite = nullptr;

    void onCreate() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
