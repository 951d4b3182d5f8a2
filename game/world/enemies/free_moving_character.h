#pragma once

#include "framework/characters/playable_character.h"

namespace zoomaloo {

// A playable character steered left and right freely: while left or right is held it moves at
// `MoveSpeed`, kept `BoundsMargin` inside the run controller's death box when
// `ConfineToDeathBounds` is on. `_currentMovement` is the held direction, -1 to 1.
class FreeMovingCharacter
    : public engine::Behaviour<FreeMovingCharacter, framework::PlayableCharacter> {
  public:
    float MoveSpeed = 5;
    bool ConfineToDeathBounds = true;
    float BoundsMargin = 10;
    float _currentMovement = 0;

    // It goes where it is steered: no pull back to the start x.
    FreeMovingCharacter() { ShouldResetPosition = false; }

    void update() override;
    void LeftStart() override { _currentMovement = -1; }
    void LeftEnd() override { release(-1); }
    void RightStart() override { _currentMovement = 1; }
    void RightEnd() override { release(1); }
    void inspect(engine::Inspector& inspector) override;

    // The per-frame left-to-right move (called by update).
    void HandleHorizontalMovement();

  private:
    void release(float direction) {
        if (_currentMovement == direction) _currentMovement = 0;
    }
};

}  // namespace zoomaloo
