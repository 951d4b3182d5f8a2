/*
 * Checks how TweenSequence lays tweens, intervals and callbacks on one timeline. The fixture steps
 * a world in tenths of a second and logs each callback with the frame it ran in, so an expected
 * log such as "strike@5" states both order and time. The tests cover appending, joining, appending
 * while the sequence already plays, and killing the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace {

using namespace engine;

struct Sequence : ::testing::Test {
    World world;
    GameObject& panel = world.createObject("panel");
    float strike = 0, tick = 0;
    std::vector<std::string> log;

    // The driver is a temporary, but time and frame count live in the world, so successive calls
    // continue one run.
    void frames(int n) { HeadlessDriver(world, 0.1f).runFrames(n); }
    auto note(const char* what) {
        return [this, what] {
            log.push_back(std::string(what) + "@" + std::to_string(world.time().frameCount()));
        };
    }
};

TEST_F(Sequence, AppendedTweensPlayOneAfterAnotherOnUnscaledTime) {
    // With scaled time frozen, the sequence can advance only because its second argument puts it
    // on unscaled time.
    world.time().setTimeScale(0);
    TweenSequence seq(world, true);
    seq.append(tween::floatTo(panel, strike, 1, 0.5f).onComplete(note("strike")))
        .append(tween::floatTo(panel, tick, 1, 0.5f)
                    .onStart(note("tick-start"))
                    .onComplete(note("tick")));
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    frames(3);
    EXPECT_GT(strike, 0);
    EXPECT_EQ(tick, 0) << "waits for the first";
    frames(10);
    EXPECT_EQ(strike, 1);
    EXPECT_EQ(tick, 1);
    // The second tween starts in the frame the first one ends, so no frame is lost between them:
    // 0.5 s is frame 5 and 1.0 s is frame 10.
    EXPECT_EQ(log, (std::vector<std::string>{"strike@5", "tick-start@5", "tick@10"}));
    EXPECT_FALSE(seq.isPlaying());
}

TEST_F(Sequence, JoinIntervalCallbackAndLateAppendKeepTheTimeline) {
    TweenSequence seq(world);
    seq.append(tween::moveLocalX(panel.transform(), 1, 0.3f).onComplete(note("a")))
        .join(tween::moveLocalY(panel.transform(), 1, 0.3f).onComplete(note("joined")))
        .appendInterval(0.2f)
        .appendCallback(note("callback"));
    // The joined tween runs beside the first and adds no length: 0.3 s of movement plus the 0.2 s
    // interval.
    EXPECT_FLOAT_EQ(seq.duration(), 0.5f);
    frames(2);
    // Added two frames later, still placed after the callback at 0.5 s: ends at 0.7 s.
    seq.append(tween::scaleTo(panel.transform(), 2.0f, 0.2f).onComplete(note("late")));
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a@3", "joined@3", "callback@5", "late@7"}));
}

TEST_F(Sequence, KillEndsEveryMember) {
    TweenSequence seq(world);
    seq.append(tween::floatTo(panel, strike, 1, 0.5f)).append(tween::floatTo(panel, tick, 1, 0.5f));
    frames(2);
    seq.kill();
    EXPECT_FALSE(seq.isPlaying());
    const float at = strike;
    // Two more seconds, well past the 1 s timeline, so a surviving member would show up in strike
    // or tick.
    frames(20);
    EXPECT_EQ(strike, at);
    EXPECT_EQ(tick, 0);
}

}  // namespace
