/*
 * Checks the spring that eases a value towards a target, for floats and for Vec3. The caller owns
 * the velocity and passes the same variable to successive calls, so each motion needs its own, set
 * to its starting speed. The tests cover settling, overshoot, the speed cap, and the edge cases of
 * zero time and very long steps.
 */
#include "engine/core/smooth_damp.h"

#include <gtest/gtest.h>

namespace {

using engine::smoothDamp;
using engine::Vec3;

// Steps a value towards a target for `seconds` in steps of `dt`.
float run(float from, float to, float smoothTime, float dt, float seconds, float& velocity) {
    float x = from;
    for (float t = 0; t < seconds; t += dt)
        x = smoothDamp(x, to, velocity, smoothTime, dt);
    return x;
}

TEST(SmoothDamp, ReachesTheTargetInAFewSmoothTimesWithoutOvershooting) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    for (const Case c : {Case{0, 10, 0.3f, 1 / 60.f}, Case{5, -5, 0.1f, 1 / 30.f},
                         Case{0, 1, 1.0f, 0.25f}, Case{0, 100, 0.05f, 0.04f}}) {
        float v = 0, x = c.from;
        float t = 0;
        bool past = false;
        for (; t < c.smoothTime * 8; t += c.dt) {
            x = smoothDamp(x, c.to, v, c.smoothTime, c.dt);
            // The product is positive only when x lies beyond the target, in either direction:
            // from 5 to -5, x = -5.1 gives -10 * -0.1 = 1. The small margin allows for rounding.
            if ((c.to - c.from) * (x - c.to) > 1e-4f) past = true;
        }
        EXPECT_FALSE(past) << "from " << c.from << " to " << c.to << " dt " << c.dt;
        EXPECT_NEAR(x, c.to, std::abs(c.to - c.from) * 1e-2f) << "smooth time " << c.smoothTime;
    }
}

TEST(SmoothDamp, HalfWayAfterAboutAThirdOfTheSmoothTimeAndNoStepForZeroTime) {
    float v = 0;
    // With omega = 2 and t = 0.84 the formula gives 1 - 2.68 * e^-1.68, about 0.50, so x is close
    // to 5.
    const float x = run(0, 10, 1.0f, 1 / 120.f, 0.84f, v);
    EXPECT_NEAR(x, 5, 1.0f);  // a critically damped spring at omega = 2: x(t) = 1-(1+2t)e^-2t
    EXPECT_GT(v, 0);
    float v2 = 3;
    // With no time passed, both the value and the velocity must come back exactly as they were.
    EXPECT_EQ(smoothDamp(2.0f, 8.0f, v2, 0.5f, 0.0f), 2.0f);
    EXPECT_EQ(v2, 3.0f);
    // A zero smooth time is a very fast spring, not a division by zero.
    float v3 = 0;
    EXPECT_NEAR(smoothDamp(0.0f, 1.0f, v3, 0.0f, 1 / 60.f), 1.0f, 1e-3f);
}

TEST(SmoothDamp, MaxSpeedCapsTheMovement) {
    float v = 0;
    const float x = run(0, 100, 0.2f, 1 / 60.f, 1.0f, v);
    float capped = 0;
    const float y = [&] {
        float p = 0;
        // Sixty steps of 1/60 s make one second, so a cap of 10 units per second allows about 10
        // units, where the uncapped run passes 95.
        for (int i = 0; i < 60; ++i)
            p = smoothDamp(p, 100.0f, capped, 0.2f, 1 / 60.f, 10.0f);
        return p;
    }();
    EXPECT_GT(x, 95);
    EXPECT_LT(y, 12);  // at most about 10 units per second
}

TEST(SmoothDamp, PointsFollowOnEveryAxisAndStopAtTheTarget) {
    Vec3 v{};
    Vec3 p{0, 0, 0};
    const Vec3 target{3, -4, 1};
    for (int i = 0; i < 240; ++i)
        p = smoothDamp(p, target, v, 0.25f, 1 / 60.f);
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, -4, 1e-3f);
    EXPECT_NEAR(p.z, 1, 1e-3f);
    Vec3 fast{};
    Vec3 q{0, 0, 0};
    // This one step lasts a hundred smooth times.
    q = smoothDamp(q, Vec3{10, 0, 0}, fast, 0.01f, 1.0f);
    EXPECT_NEAR(q.x, 10, 1e-2f) << "a long step ends next to the target";
    EXPECT_LE(q.x, 10) << "and never past it";
}

}  // namespace
