#pragma once

#include "game/world/enemies/effect_copy.h"
#include "game/world/enemies/flappy_character.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace zoomaloo {

// A flapping dragon the player can ride instead of a Hoofling. It is immune (flickering, no
// collisions) for `StartImmunityDuration` after it starts and dies in an explosion as soon as
// it touches the ground.
class Dragon : public engine::Behaviour<Dragon, FlappyCharacter> {
  public:
    engine::GameObject* Flame = nullptr;
    engine::GameObject* Explosion = nullptr;  // shown at the death place (see EffectCopy)
    float StartImmunityDuration = 3.5f;
    engine::Animator* _flameAnimator = nullptr;
    engine::Animator* _explosionAnimator = nullptr;
    engine::GameObject* _camera = nullptr;  // the object tagged "MainCamera"
    engine::SpriteRenderer* _renderer = nullptr;

    static constexpr float kFlickerStep = 0.1f;

    void Initialize() override;
    void start() override;
    void update() override;
    void UpdateAnimationParameters() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    engine::Routine flicker(engine::SpriteRenderer* sprite, engine::Color own, engine::Color pale);
    bool dead_ = false;
    EffectCopy explosion_;
};

}  // namespace zoomaloo
