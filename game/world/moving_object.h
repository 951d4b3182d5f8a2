#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace framework {
class PoolableObject;
}

namespace zoomaloo {

class WordHuntDetails;

// Scrolls an object with the world: Speed 10 keeps pace with the run speed exactly.
class MovingObject : public engine::Behaviour<MovingObject> {
  public:
    float Speed = 0;
    float Acceleration = 0;
    engine::Vec3 Direction{-1, 0, 0};
    bool DirectionCanBeChangedBySpawner = true;

    void onCreate() override { initialSpeed_ = Speed; }
    void onEnable() override { Speed = initialSpeed_; }
    void update() override { Move(); }
    void inspect(engine::Inspector& inspector) override;

    virtual void Move();
    virtual void SetDirection(engine::Vec3 newDirection) {
        if (DirectionCanBeChangedBySpawner) Direction = newDirection;
    }
    [[nodiscard]] engine::Vec3 Movement() const { return movement_; }

  private:
    engine::Vec3 movement_{};
    float initialSpeed_ = 0;
};

// Hands a scrolled object back to its pool once it has left the recycling box. With the word
// hunt's record, a recycle also lets a new letter be placed once the placed one is out of the
// world (collected, or gone with its platform).
class OutOfBoundsRecycle : public engine::Behaviour<OutOfBoundsRecycle> {
  public:
    float DestroyDistanceBehindBounds = 5;
    WordHuntDetails* wordHuntDetails = nullptr;  // may be empty

    void onCreate() override;
    void update() override;
    void remapReferences(const engine::CloneMap&) override { poolable_ = nullptr; }
    void inspect(engine::Inspector& inspector) override;

  private:
    framework::PoolableObject* poolable_ = nullptr;
};

}  // namespace zoomaloo
