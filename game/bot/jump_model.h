#pragma once

#include <algorithm>

namespace zoomaloo::bot {

// The character's vertical motion as the game makes it. Within a frame the engine runs the
// physics steps the frame's time allows (each moves the body under four times the world's
// gravity), then the updates (where the bot presses and releases), then the routines. Each
// release starts a routine that takes JumpReleaseSpeed per second off the rise, at once and then
// once a frame, until it finds the body no longer rising; a jump pressed in the meantime is
// slowed by it too. A press stops a fall and adds the jump speed.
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
    int slowdowns = 0;  // release routines that resume at the end of this frame
    // Time waiting for the next physics step (the physics clock lags the frame clock by this).
    float pending = 0;
    int fresh = 0;  // slowdowns started in this frame's updates: they resume next frame

    void press() { vy = std::max(vy, 0.0f) + kJumpSpeed; }
    // A release in a frame of `dt` seconds: the new routine takes its first share at once.
    void release(float dt) {
        if (vy <= 0) return;
        ++fresh;
        vy -= kReleaseSlow * dt;
    }
    // The end of the frame: the older release routines take their share.
    void routines(float dt) {
        for (int k = 0; k < slowdowns; ++k) {
            if (vy <= 0) {
                slowdowns = 0;
                break;
            }
            vy -= kReleaseSlow * dt;
        }
        slowdowns += fresh;
        fresh = 0;
    }
    // The next frame's physics steps; returns how many there were.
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
