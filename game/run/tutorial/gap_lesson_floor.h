#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace zoomaloo {

class LevelManager;

// The gap lesson's floor. The lesson stops the world on closed ground, says "Avoid to Fall, Tap
// to Jump" and goes on with the jump: so the lesson's gap has to lie just ahead of the Hoofling
// when the world stops, where the jump asked for carries it across. The floor is closed from
// the checkpoint on; on the approach this opens it for exactly one piece of the ground chain,
// timed so that the gap arrives in front of the Hoofling at the lesson's distance or up to one
// ground piece later, and then tells the lesson when to stop. Behind the gap the floor stays
// closed: nothing else in the lesson asks for a jump.
class GapLessonFloor {
  public:
    // Ahead of the Hoofling's front edge: the gap's near edge when the world stops.
    static constexpr float kLeadIn = 1.0f;

    // Called every frame of the approach. True once the world should stop for the lesson: the
    // run has covered `stopDistance` and the gap lies `kLeadIn` ahead. Without a ground chain,
    // a character or the piece before the gap (a revive on the approach), it stops at
    // `stopDistance` on whatever floor there is.
    bool approach(LevelManager& run, float stopDistance);
    // The floor is open while the gap is being laid (the run's distance check may open it too).
    [[nodiscard]] bool laying() const { return state_ == State::Laying; }
    // Back to a closed floor and a fresh approach (skip, end of the lesson).
    void reset(LevelManager* run);

  private:
    enum class State { Closed, Laying, Laid, Lost };
    State state_ = State::Closed;
    engine::GameObject* before_ = nullptr;  // the ground piece the gap follows
};

}  // namespace zoomaloo
