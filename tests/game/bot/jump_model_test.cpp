#include "game/bot/jump_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

struct HoldCase {
    int holdFrames;  // frames the press is held
    int secondAt;    // frame of a second press (-1: none)
    int secondHold;  // frames it is held
};

class BotJumpModel : public ::testing::TestWithParam<HoldCase> {};

// The bot plans with this model; a model that drifts from the character lands it in holes.
TEST_P(BotJumpModel, FollowsTheCharactersArc) {
    const HoldCase& c = GetParam();
    testing::GameWorld game("bot-jump-model");
    Jumper& j = testing::startRun(game);
    ASSERT_TRUE(j.grounded());
    engine::Input& input = game.input();
    // The model starts from the physics clock's lag behind the frame clock, as the engine has it.
    const float lag =
        static_cast<float>(game.world().time().time() - game.world().time().fixedTime());
    bot::JumpModel m{j.transform().position().y, 0, 0, lag};
    const float ground = m.y;
    float worst = 0;
    int landedReal = -1, landedModel = -1;
    for (int f = 0; f < 120 && (landedReal < 0 || landedModel < 0); ++f) {
        const bool pressNow = f == 0 || f == c.secondAt;
        const bool releaseNow =
            f == c.holdFrames || (c.secondAt >= 0 && f == c.secondAt + c.secondHold);
        if (releaseNow) {
            input.inject(engine::Action::MainAction, false);
            m.release(1.0f / 60.0f);
        }
        if (pressNow) {
            if (f > 0) input.inject(engine::Action::MainAction, false);
            input.inject(engine::Action::MainAction, true);
            if (m.vy < 0) m.vy = 0;
            m.press();
        }
        game.frames(1);
        m.physics(1.0f / 60.0f);
        m.routines(1.0f / 60.0f);
        const float real = j.transform().position().y;
        // The ground stops the body in the step that reaches it.
        if (landedReal < 0 && f > 3 && real <= ground + 0.01f && j.body()->velocity().y >= 0)
            landedReal = f;
        if (landedModel < 0 && f > 3 && m.y <= ground) landedModel = f;
        if (landedReal < 0 && landedModel < 0) worst = std::max(worst, std::abs(real - m.y));
    }
    EXPECT_LT(worst, 0.02f) << "the modelled height strays from the character's";
    EXPECT_EQ(landedModel, landedReal) << "lands in the same frame";
}

INSTANTIATE_TEST_SUITE_P(Presses, BotJumpModel,
                         ::testing::Values(HoldCase{1, -1, 0}, HoldCase{6, -1, 0},
                                           HoldCase{15, -1, 0}, HoldCase{31, -1, 0},
                                           HoldCase{6, 20, 6}, HoldCase{31, 40, 20},
                                           // during the first jump's released rise
                                           HoldCase{3, 9, 4}, HoldCase{3, 9, 30}));

}  // namespace
}  // namespace zoomaloo
