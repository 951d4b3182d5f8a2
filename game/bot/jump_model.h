#pragma once

#include <algorithm>

namespace zoomaloo::bot {

// The character's vertical motion as the game makes it, frame by frame: physics steps of a fixed
// length move the body under four times the world's gravity (as many steps as the frame's time
// allows). Each release starts a slowdown that takes JumpReleaseSpeed per second off the rise,
// at once and then once a frame, until the body no longer rises; a jump pressed meanwhile is
// slowed by it too. A press adds the jump speed, after stopping a fall.
struct JumpModel {
    static constexpr float kJumpSpeed = 20.0f;
    static constexpr float kGravity = 9.81f * 4.0f;
    static constexpr float kReleaseSlow = 50.0f;
    static constexpr float kPhysicsStep = 0.02f;
    // A second press this soon after a jump is ignored by the character. Its timer ends after
    // the frame's updates, so the press is sure to count one frame later.
    static constexpr float kRepressDelay = 0.1f;
    static constexpr float kSafeRepressDelay = 0.115f;

    float y = 0;
    float vy = 0;
    int slowdowns = 0;  // running release slowdowns
    // Time waiting for the next physics step (the physics clock lags the frame clock by this).
    float pending = 0;

    void press() { vy = std::max(vy, 0.0f) + kJumpSpeed; }
    // A release in a frame of `dt` seconds.
    void release(float dt) {
        // The new slowdown takes its first share at once; the others wait for the frame's end.
        if (vy <= 0) return;
        ++slowdowns;
        vy -= kReleaseSlow * dt;
    }
    // Advances one frame of `dt` seconds; returns how many physics steps it took.
    int frame(float dt) {
        pending += dt;
        int steps = 0;
        while (pending + 1e-6f >= kPhysicsStep) {
            pending -= kPhysicsStep;
            vy -= kGravity * kPhysicsStep;
            y += vy * kPhysicsStep;
            ++steps;
        }
        slow(dt);
        return steps;
    }

  private:
    void slow(float dt) {
        for (int k = 0; k < slowdowns; ++k) {
            if (vy <= 0) {
                slowdowns = 0;
                return;
            }
            vy -= kReleaseSlow * dt;
        }
    }
};

}  // namespace zoomaloo::bot
