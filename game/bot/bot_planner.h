#pragma once

#include <cstdint>

#include "game/bot/bot_view.h"
#include "game/bot/jump_model.h"

namespace zoomaloo::bot {

// Where the character is and what it may still do, as the player knows it.
struct Start {
    float x = 0, y = 0, vy = 0;  // y: the character's pivot, a little under its feet
    bool grounded = false;
    bool holding = false;      // a press is held
    int slowdowns = 0;         // release routines still slowing the rise
    float sinceLastPress = 1;  // seconds
    int jumpsLeft = 2;
    int lives = 3;
    bool shield = false;
    bool fireReady = false;
    float speed = 20;
    float physicsLag = 0.01f;  // see JumpModel::pending
    float frame = 1.0f / 60.0f;
    // Seconds from now at which this start lies (hazards move on meanwhile).
    float clock = 0;
    std::uint64_t gone = 0;  // hazards (bits as in Outcome::hitMask) a shot fired now breaks
};

// Inputs over the next second or two. Times are seconds from now; negative: never.
struct Plan {
    float release = -1;  // end of the press now held
    float press[2] = {-1, -1};
    float hold[2] = {0, 0};
};

struct Outcome {
    float score = -1e9f;
    float time = 0;  // when it lands or fails
    int hits = 0;
    std::uint64_t hitMask = 0;  // which of the view's hazards it meets (first 56)
    bool dead = false;
    // A landing on a platform in view: where, and how fast the world then runs.
    bool landed = false;
    float landX = 0, landTop = 0, landSpeed = 0;
    int firstHit = -1;  // the first hazard it meets, and when
    float firstHitTime = 0;
    // A fireball on the way that breaks that hazard first: which one, and when it is shot.
    std::uint64_t shotMask = 0;
    float shotAt = -1;
};

// Where a simulated character was after each frame (for aiming shots along the way).
struct Trace {
    static constexpr int kFrames = 128;
    float x[kFrames];
    float y[kFrames];  // the character's pivot
    int frames = 0;
};

// Tries plans by simulating the character's arc through the view: platforms carry it, bump its
// head or stop it; hazards cost hearts; holes and the edges of the world end the run.
class BotPlanner {
  public:
    explicit BotPlanner(const BotView& view) : view_(view) {}

    [[nodiscard]] Outcome simulate(const Start& s, const Plan& p, Trace* trace = nullptr) const;
    // As simulate, and when the plan meets a hazard while the fire button is ready, the same
    // plan with a shot along the way that breaks it first (if one does).
    [[nodiscard]] Outcome simulateWithShot(const Start& s, const Plan& p) const;
    // Seconds of running on before something needs doing (`limit` when nothing does).
    [[nodiscard]] float clearRun(const Start& s, float limit) const;
    // The hazard a fireball shot `t` seconds from now from the pivot (x, y) surely breaks (the
    // first one on its line), or -1.
    [[nodiscard]] int shotVictim(float x, float y, float t, float speed) const;
    // How good the footing a plan lands on is for the jump after: the best of a few jumps
    // from there (a landing whose every way on fails is a trap).
    [[nodiscard]] float nextJumpValue(const Start& s, const Outcome& landing) const;

    // Simulated frames since the counter was reset: the planner's work.
    mutable std::uint64_t steps = 0;

  private:
    [[nodiscard]] float landingValue(const Start& s, float x, const Box& surface, float t, int hits,
                                     std::uint64_t used) const;

    const BotView& view_;
};

}  // namespace zoomaloo::bot
