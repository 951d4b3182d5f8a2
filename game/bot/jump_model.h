#pragma once

#include <algorithm>

namespace zoomaloo::bot {

// The character's vertical motion as the game makes it, between the ends of two frames (where
// the bot presses and releases): the engine runs the physics steps the frame's time allows,
// each moving the body under four times the world's gravity, then the routines. Each release
// starts a routine that takes JumpReleaseSpeed per second off the rise, at once and then once a
// frame, until it finds the body no longer rising; a jump pressed in the meantime is slowed by
// it too. A press stops a fall and adds the jump speed.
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
    int slowdowns = 0;  // release routines that resume in the next frame
    // Time waiting for the next physics step (the physics clock lags the frame clock by this).
    float pending = 0;

    void press() { vy = std::max(vy, 0.0f) + kJumpSpeed; }
    // A release in a frame of `dt` seconds: the new routine takes its first share at once.
    void release(float dt) {
        if (vy <= 0) return;
        ++slowdowns;
        vy -= kReleaseSlow * dt;
    }
    // After the frame's physics: the release routines take their share.
    void routines(float dt) {
        for (int k = 0; k < slowdowns; ++k) {
            if (vy <= 0) {
                slowdowns = 0;
                break;
            }
            vy -= kReleaseSlow * dt;
        }
    }
    // The frame's physics steps; returns how many there were.
    int physics(float dt) {
        pending += dt;
        int steps = 0;
        while (pending + 1e-6f >= kPhysicsStep) {
            pending -= kPhysicsStep;
            vy -= kGravity * kPhysicsStep;
            y += vy * kPhysicsStep;
            ++steps;
        }
        return steps;
    }
};

}  // namespace zoomaloo::bot
