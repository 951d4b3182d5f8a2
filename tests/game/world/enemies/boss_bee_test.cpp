#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/scenes/hazard_templates.h"
#include "game/world/enemies/boss_controller.h"
#include "game/world/enemies/meteor.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

TEST(BossBee, HiddenUntilShownThenWandersInItsBoxAndFiresEveryTwoSeconds) {
    HazardScene s("boss");
    engine::GameObject& boss = scene::makeBossBee(s.world(), s.level());
    EXPECT_EQ(s.level().BossBee, &boss);
    EXPECT_FALSE(boss.activeSelf());
    engine::GameObject& attack = *s.level().BossBeeObject;
    EXPECT_EQ(attack.tag(), "Obstacles");
    auto* obstacle = attack.getComponent<AnimatedObstacles>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->obstacleType, ObstacleTypes::Boss);
    engine::GameObject* bullet = obstacle->bullet;
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->parent(), &attack);

    boss.setActive(true);
    // The two runs add up to 2.1 s and so enclose the first shot: nothing at 1.9 s, a bullet just
    // after 2 s.
    s.game.run(1.9);
    EXPECT_FALSE(bullet->activeSelf());
    s.game.run(0.2);
    EXPECT_TRUE(bullet->activeSelf()) << "first shot at 2 s";
    // The bullet leaves its parent when fired, so the bee's wandering no longer carries it along.
    EXPECT_EQ(bullet->parent(), nullptr);
    EXPECT_EQ(bullet->transform().lossyScale(), boss.transform().localScale())
        << "as big as under the bee";

    // While it flies no second bullet starts; once it is gone the next 2 s tick fires again.
    int shots = 1;
    // Starts as true because the first bullet is already out and counted. A shot is counted only
    // when the bullet goes from hidden to active, not for each frame of its flight.
    bool wasActive = true;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        s.game.frames(1);
        const engine::Vec3 p = attack.transform().localPosition();
        ASSERT_GE(p.x, -1e-3f);
        ASSERT_LE(p.x, BossController::kMaxX + 1e-3f);
        ASSERT_GE(p.y, -1e-3f);
        ASSERT_LE(p.y, BossController::kMaxY + 1e-3f);
        if (bullet->activeSelf() && !wasActive) ++shots;
        wasActive = bullet->activeSelf();
    }
    // Twelve seconds hold at most six ticks of 2 s, which with the first shot makes 7. A bullet
    // still flying at a tick lowers the count, hence the loose minimum of 3.
    EXPECT_GE(shots, 3);
    EXPECT_LE(shots, 7) << "never more than one every 2 s";
    EXPECT_NE(attack.transform().localPosition(), (engine::Vec3{0, 0, 0})) << "it wandered";
}

TEST(Meteor, FallsFromTheRightSkyToTheLeftAndStartsAgain) {
    HazardScene s("meteor");
    engine::GameObject& meteor = scene::makeMeteor(s.world());
    EXPECT_FALSE(meteor.activeSelf());
    meteor.setActive(true);
    engine::Vec3 p = meteor.transform().localPosition();
    EXPECT_FLOAT_EQ(p.y, Meteor::kStartY);
    EXPECT_GE(p.x, 5);
    EXPECT_LE(p.x, 15);
    // Delay at most 2 s and fall at most 5 s: within 8 s a second fall has begun.
    bool restarted = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        const float before = p.y;
        s.game.frames(1);
        p = meteor.transform().localPosition();
        ASSERT_GE(p.y, Meteor::kEndY - 1e-3f);
        ASSERT_LE(p.y, Meteor::kStartY + 1e-3f);
        if (p.y > before + 1) restarted = true;  // back at the top for the next fall
    }
    EXPECT_TRUE(restarted);
    // In the world its whole fall stays in the upper sky, above the platforms' lanes, and it
    // is drawn with the backdrop, behind everything in play.
    const engine::Vec3 origin = meteor.parent()->transform().position();
    EXPECT_GE(origin.y + scene::kMeteorSkyScale * Meteor::kEndY, 9.0f);
    EXPECT_LE(origin.y + scene::kMeteorSkyScale * Meteor::kStartY, 16.0f);
    const auto* rock = meteor.getComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->sortingLayer(), "Background");
    EXPECT_LT(rock->color().a, 1.0f) << "dimmer than the figures in play";
    meteor.setActive(false);
    const engine::Vec3 parked = meteor.transform().localPosition();
    s.game.frames(30);
    EXPECT_EQ(meteor.transform().localPosition(), parked) << "its tweens stop with it";
}

}  // namespace
}  // namespace zoomaloo
