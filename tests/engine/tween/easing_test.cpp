/*
 * Checks the easing curves as pure functions of progress, without a world or tweens. A
 * parameterized suite holds each curve to the shared contract: exact ends, clamping outside 0..1
 * and no jumps. The plain tests then pin known values, compare the in, out and in-out variants of
 * a family with each other, and measure overshoot. Names are checked too, since the parameterized
 * suite builds its test names from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/easing.h"

namespace {

using engine::Ease;
using engine::evaluateEase;

// Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
std::vector<Ease> allEases() {
    std::vector<Ease> out;
    for (int i = 0; i < engine::kEaseCount; ++i)
        out.push_back(static_cast<Ease>(i));
    return out;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

// The ends are compared with EXPECT_EQ, not a tolerance, because a tween has to finish on its
// target and not merely near it.
TEST_P(EveryEase, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    const Ease e = GetParam();
    EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f) << "clamped above";
    // Continuous near the ends and through the middle (the in-out halves meet there).
    EXPECT_NEAR(evaluateEase(e, 1e-4f), 0.0f, 2e-3f);
    // A tolerance of 2e-3 over a step of 1e-4 permits an average slope of up to 20, enough for
    // steep curves but not for a jump.
    EXPECT_NEAR(evaluateEase(e, 1 - 1e-4f), 1.0f, 2e-3f);
    EXPECT_NEAR(evaluateEase(e, 0.5f - 1e-5f), evaluateEase(e, 0.5f + 1e-5f), 1e-3f);
}

// gtest needs unique test names made of letters, digits and underscores, so easeName must return
// such text for each ease.
INSTANTIATE_TEST_SUITE_P(All, EveryEase, ::testing::ValuesIn(allEases()),
                         [](const auto& p) { return std::string(engine::easeName(p.param)); });

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, KnownValues) {
    // Expected values come from the closed forms. InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2 =
    // 0.9375, InExpo at 0.5 is 2^-5 = 0.03125, and OutSine at a third is sin(30 degrees) = 0.5.
    // OutBounce touches 1 at 1/2.75 and 2/2.75, where two of its arcs meet.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 2 / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.15f, 1.35355339f},  // the first crest: 1 + 2^-1.5
    };
    for (const Point& p : points) {
        EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f)
            << engine::easeName(p.ease) << " at " << p.t;
    }
}

// The in and out variants of a family mirror each other: in(t) = 1 - out(1 - t).
TEST(Easing, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> families[] = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
        {Ease::InExpo, Ease::OutExpo},     {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic},
    };
    // For example InQuad(0.3) = 0.09 and OutQuad(0.7) = 0.91, which add up to 1.
    for (auto [in, out] : families)
        for (float t = 0.05f; t < 1; t += 0.05f)
            EXPECT_NEAR(evaluateEase(in, t), 1 - evaluateEase(out, 1 - t), 1e-4f)
                << engine::easeName(in) << " at " << t;
}

// In-out is the in curve squeezed into the first half.
TEST(Easing, InOutIsInOverTheFirstHalf) {
    const std::pair<Ease, Ease> families[] = {
        {Ease::InSine, Ease::InOutSine},   {Ease::InQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::InOutExpo},   {Ease::InBounce, Ease::InOutBounce},
    };
    // For example InOutQuad(0.25) = 0.125, which is InQuad(0.5) = 0.25 halved.
    for (auto [in, inOut] : families)
        for (float t = 0.025f; t < 0.5f; t += 0.025f)
            EXPECT_NEAR(evaluateEase(inOut, t), evaluateEase(in, 2 * t) / 2, 1e-5f)
                << engine::easeName(inOut) << " at " << t;
}

TEST(Easing, BackAndElasticOvershootOthersStayInRange) {
    // Starts from the nominal range 0..1, so lo and hi move only when a sample leaves it. About a
    // thousand samples are fine enough to land close to a crest.
    auto range = [](Ease e) {
        float lo = 0, hi = 1;
        for (float t = 0; t <= 1; t += 0.001f) {
            lo = std::min(lo, evaluateEase(e, t));
            hi = std::max(hi, evaluateEase(e, t));
        }
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(range(Ease::OutBack).second, 1.1f, 0.01f) << "about 10 % past the end";
    EXPECT_NEAR(range(Ease::InBack).first, -0.1f, 0.01f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.3f);
    EXPECT_LT(range(Ease::InOutBack).first, -0.05f);
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuart,
                   Ease::InOutExpo, Ease::OutBounce, Ease::InOutBounce}) {
        auto [lo, hi] = range(e);
        EXPECT_GE(lo, 0.0f) << engine::easeName(e);
        // The small allowance absorbs float rounding near 1; real overshoot is far larger.
        EXPECT_LE(hi, 1.0f + 1e-6f) << engine::easeName(e);
    }
}

TEST(Easing, NamesAreDistinct) {
    // The set stores views, not copies, so the names must outlive the easeName calls.
    std::set<std::string_view> names;
    for (Ease e : allEases())
        names.insert(engine::easeName(e));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(engine::kEaseCount));
    // A value that matches no ease yields a placeholder instead of reading out of bounds.
    EXPECT_EQ(engine::easeName(static_cast<Ease>(200)), "?");
}

}  // namespace
