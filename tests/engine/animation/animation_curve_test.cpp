/*
 * Checks curve evaluation from no keys up to times outside the key range. Each test builds a small
 * curve by constructor, factory or addKey, then compares evaluate with values worked out by hand.
 * Interpolated results get a 1e-5 tolerance, since they are float arithmetic.
 */
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using Wrap = AnimationCurve::WrapMode;

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve{}.evaluate(3), 0);
    AnimationCurve one({{1, 7, 0, 0}});
    EXPECT_EQ(one.evaluate(-5), 7);
    EXPECT_EQ(one.evaluate(9), 7);
}

TEST(AnimationCurve, HitsItsKeysAndInterpolatesBetweenThem) {
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* curve;
        float t, value;
    };
    // The ease at 0.25 tells a smooth curve from a straight one: 3t² - 2t³ gives 0.1875 - 0.03125
    // = 0.15625, where a line would give 0.25.
    for (const Case c : {Case{&line, 0, 0}, Case{&line, 0.5f, 1}, Case{&line, 1, 2},
                         Case{&line, 2, 4}, Case{&ease, 0, 0}, Case{&ease, 0.5f, 0.5f},
                         Case{&ease, 0.25f, 0.15625f}, Case{&ease, 1, 1}})
        EXPECT_NEAR(c.curve->evaluate(c.t), c.value, 1e-5f) << "t " << c.t;
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSorted) {
    AnimationCurve c;
    c.addKey({2, 20, 0, 0});
    c.addKey({0, 0, 0, 0});
    c.addKey({1, 10, 0, 0});
    EXPECT_EQ(c.startTime(), 0);
    EXPECT_EQ(c.endTime(), 2);
    EXPECT_NEAR(c.evaluate(1), 10, 1e-5f);
    EXPECT_GT(c.evaluate(1.5f), 10);
    EXPECT_LT(c.evaluate(1.5f), 20);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
    struct Case {
        Wrap mode;
        float t, value;
    };
    for (const Case k :
         {Case{Wrap::Clamp, 1.5f, 1}, Case{Wrap::Clamp, -2, 0}, Case{Wrap::Loop, 1.25f, 0.25f},
          Case{Wrap::Loop, -0.25f, 0.75f}, Case{Wrap::PingPong, 1.25f, 0.75f},
          Case{Wrap::PingPong, 2.5f, 0.5f}, Case{Wrap::PingPong, -0.25f, 0.25f}}) {
        // Both sides are set because the cases fall before the first key and after the last.
        // PingPong repeats every 2 s here, so 2.5 folds to 0.5.
        c.preWrapMode = c.postWrapMode = k.mode;
        EXPECT_NEAR(c.evaluate(k.t), k.value, 1e-5f)
            << "mode " << static_cast<int>(k.mode) << " t " << k.t;
    }
}

}  // namespace
