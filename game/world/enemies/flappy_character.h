#pragma once

#include "framework/characters/playable_character.h"

namespace zoomaloo {

// A playable character that flaps: each press pushes it up by `FlapForce` (its fall is stopped
// first), at most once per `CooldownBetweenFlaps`. The press sets `_jumping` for the animator;
// the derived character clears it when it has shown it.
class FlappyCharacter : public engine::Behaviour<FlappyCharacter, framework::PlayableCharacter> {
  public:
    float FlapForce = 12;
    float CooldownBetweenFlaps = 0.15f;
    bool _jumping = false;
    float _lastFlapTime = -1000;

    void MainActionStart() override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
