// Slope settling: height and angle of the ground below, then riding along with it.
#include "game/world/scenery/stick_to_hill.h"

#include <gtest/gtest.h>

#include "engine/core/follow_target.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

TEST(StickToHill, SettlesExactlyOnTheGroundBelowAndRidesWithIt) {
    SceneryStage s("stick-flat");
    engine::GameObject& g = s.ground(40, SceneryStage::kHigh + 0.25f);
    engine::GameObject& prop = s.world().createObject("Prop");
    prop.transform().setPosition({41, SceneryStage::kHigh + 20, 0});
    auto& stick = prop.addComponent<StickToHill>();
    s.game.frames(2);
    ASSERT_TRUE(stick._stuck);
    // A short ray keeps single precision: the height is exact to a thousandth.
    EXPECT_NEAR(prop.transform().position().y, SceneryStage::kHigh + 0.25f, 1e-3f);
    EXPECT_NEAR(stick.slopeAngle, 0, 1e-3f);
    EXPECT_EQ(prop.getComponent<engine::FollowTarget>()->target(), &g);
    g.transform().translate({-3, 1, 0});
    s.game.frames(1);
    EXPECT_NEAR(prop.transform().position().x, 38, 1e-4f);
    EXPECT_NEAR(prop.transform().position().y, SceneryStage::kHigh + 1.25f, 1e-3f);
}

TEST(StickToHill, TakesTheSlopeAngleSignedByTheCrossProduct) {
    for (const float tilt : {20.0f, -15.0f}) {
        SceneryStage s("stick-slope");
        s.ground(40, SceneryStage::kHigh, 20, tilt);
        engine::GameObject& prop = s.world().createObject("Prop");
        prop.transform().setPosition({40, SceneryStage::kHigh + 10, 0});
        auto& stick = prop.addComponent<StickToHill>();
        s.game.frames(2);
        ASSERT_TRUE(stick._stuck) << tilt;
        EXPECT_NEAR(stick.slopeAngle, tilt, 0.05f);
        EXPECT_NEAR(prop.transform().rotationZ(), tilt, 0.05f);
        EXPECT_EQ(stick.cross > 0, tilt > 0);
    }
}

TEST(StickToHill, WithoutGroundInReachItTriesAgainEachFrame) {
    SceneryStage s("stick-none");
    engine::GameObject& prop = s.world().createObject("Prop");
    prop.transform().setPosition({60, SceneryStage::kHigh + 10, 0});
    auto& stick = prop.addComponent<StickToHill>();
    s.game.frames(3);
    EXPECT_FALSE(stick._stuck);
    EXPECT_EQ(prop.transform().position().y, SceneryStage::kHigh + 10);
    s.ground(60, SceneryStage::kHigh);
    s.game.frames(2);
    EXPECT_TRUE(stick._stuck);
}

}  // namespace
}  // namespace zoomaloo
