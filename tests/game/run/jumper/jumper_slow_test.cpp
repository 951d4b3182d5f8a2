// The release slowdown: one per release, running until the body no longer rises, whatever
// jump comes in between.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;

// A first jump, optionally released after 3 frames; a double jump `secondAt` frames after the
// first, optionally released at once. The result is how much upward speed the double jump loses
// over the 6 frames (0.1 s) after its first frame, beyond what gravity takes.
struct SlowCase {
    const char* name;
    bool releaseFirst;
    int secondAt;
    bool releaseSecond;
    int slowdowns;  // slowdown routines still running during the double jump's rise
};

class JumperSlow : public ::testing::TestWithParam<SlowCase> {};

TEST_P(JumperSlow, EachReleaseSlowsUntilTheRiseEnds) {
    const SlowCase& c = GetParam();
    testing::GameWorld game("slow");
    Jumper& j = startRun(game);
    ASSERT_TRUE(j.grounded());
    engine::Rigidbody2D& body = *j.body();
    const float gravity = 9.81f * body.gravityScale();
    j.MainActionStart();
    for (int f = 0; f < c.secondAt; ++f) {
        if (f == 3 && c.releaseFirst) j.MainActionEnd();
        game.frames(1);
    }
    j.MainActionStart();
    ASSERT_EQ(j._numberOfJumpsLeft, 0) << "the double jump happened";
    if (c.releaseSecond) j.MainActionEnd();
    game.frames(1);
    const float before = body.velocity().y;
    const double t0 = game.world().time().time();
    game.frames(6);
    const float dt = static_cast<float>(game.world().time().time() - t0);
    ASSERT_GT(body.velocity().y, 0) << "still rising: the slowdowns are all measured";
    const float lost = before - body.velocity().y - gravity * dt;
    EXPECT_NEAR(lost, c.slowdowns * j.JumpReleaseSpeed * dt, 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Releases, JumperSlow,
    ::testing::Values(
        SlowCase{"both jumps held", false, 12, false, 0},
        // The first release still runs when the double jump starts: it slows that one too.
        SlowCase{"double jump during a released rise", true, 9, false, 1},
        SlowCase{"two releases in one rise", true, 9, true, 2},
        // Past the apex of the released first jump its slowdown has ended.
        SlowCase{"double jump after the released rise ended", true, 24, false, 0}),
    [](const ::testing::TestParamInfo<SlowCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace zoomaloo
