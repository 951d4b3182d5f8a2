// While the hand-layout chooser is open, a real pointer press on it (on its card or on the dimmed
// screen round it) stays with the chooser and never makes the Hoofling jump; the same press
// with the chooser closed does.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

struct Press {
    const char* where;
    float x, y;  // of a 1920 x 1080 screen
};

class TutorialChooser : public ::testing::TestWithParam<Press> {};

float heightAfterPress(testing::GameWorld& game, const Jumper& j, float x, float y) {
    const float before = j.transform().position().y;
    game.input().injectPointer(x, y, true);
    game.frames(1);
    game.input().injectPointer(x, y, false);
    game.run(0.25);
    return j.transform().position().y - before;
}

TEST_P(TutorialChooser, APressOnTheOpenChooserNeverReachesTheJump) {
    const Press& p = GetParam();
    testing::GameWorld game(std::string("chooser-") + p.where);
    Jumper& j = testing::startRun(game);
    game.world().system<engine::UISystem>()->setScreenSize(1920, 1080);
    ASSERT_NE(InRunTutorial::instance, nullptr);
    engine::GameObject* chooser = InRunTutorial::instance->ControllerSelectScreen;
    ASSERT_NE(chooser, nullptr);

    chooser->setActive(true);
    game.frames(2);
    EXPECT_LT(heightAfterPress(game, j, p.x, p.y), 0.05f) << "the chooser takes the press";
    EXPECT_TRUE(chooser->activeSelf()) << "a press beside the choices leaves it open";

    chooser->setActive(false);
    game.run(1);  // back on the ground
    EXPECT_GT(heightAfterPress(game, j, p.x, p.y), 0.3f) << "without it the same press jumps";
}

INSTANTIATE_TEST_SUITE_P(Presses, TutorialChooser,
                         ::testing::Values(Press{"card", 960, 560}, Press{"caption", 960, 330},
                                           Press{"dim", 300, 540}),
                         [](const ::testing::TestParamInfo<Press>& info) {
                             return std::string(info.param.where);
                         });

}  // namespace
}  // namespace zoomaloo
