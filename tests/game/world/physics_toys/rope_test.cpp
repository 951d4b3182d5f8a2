/*
 * Builds a seven-link rope between a fixed hook and a loose weight, checks that its hinges form
 * one chain, then cuts a link and watches the weight fall. A second test reads a water flow at
 * three run speeds. Both tests fill the components' public fields before the first frames run,
 * since the results they check are worked out in those frames.
 */
#include "game/world/physics_toys/rope.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/world/physics_toys/rope_cutter.h"
#include "game/world/physics_toys/water_speed.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

TEST(Rope, HangsItsLinksInAChainWithTheWeightAtTheEndAndACutDropsIt) {
    HazardScene s("rope");
    engine::GameObject& hook = s.world().createObject("Hook");
    hook.transform().setPosition({0, 6, 0});
    auto& hookBody = hook.addComponent<engine::Rigidbody2D>(engine::BodyType2D::Static);

    engine::GameObject& link = s.world().createTemplate("Link");
    link.setTag("Link");
    link.transform().setLocalPosition({0, -0.5f, 0});
    link.addComponent<engine::Rigidbody2D>();
    link.addComponent<engine::BoxCollider2D>(engine::Vec2{0.2f, 0.5f});
    link.addComponent<engine::HingeJoint2D>().setAnchor({0, 0.25f});

    engine::GameObject& rope = s.world().createObject("Rope");
    rope.transform().setPosition({0, 6, 0});
    engine::GameObject& weightObject = s.world().createObject("Weight");
    // Seven links of 0.5 reach from 6 down to 2.5, and the weight sits 0.6 lower, at 1.9. The
    // connected anchor of -0.6 checked below is this same distance.
    weightObject.transform().setPosition({0, 6 - 7 * 0.5f - 0.6f, 0});
    weightObject.addComponent<engine::Rigidbody2D>();
    auto& weight = weightObject.addComponent<Weight>();
    auto& r = rope.addComponent<Rope>();
    r.Hook = &hookBody;
    r.LinkPrefab = &link;
    r.weight = &weight;
    s.game.frames(2);

    ASSERT_EQ(rope.childCount(), 7u);
    // Walks the chain from the top: each hinge must hold the body before it. After the loop,
    // previous is the last link, which the weight's own hinge must hold.
    engine::Rigidbody2D* previous = &hookBody;
    for (engine::GameObject* l : rope.children()) {
        EXPECT_EQ(l->getComponent<engine::HingeJoint2D>()->connectedBody(), previous);
        previous = l->getComponent<engine::Rigidbody2D>();
    }
    auto* end = weightObject.getComponent<engine::HingeJoint2D>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->connectedBody(), previous);
    EXPECT_FALSE(end->autoConfigureConnectedAnchor());
    EXPECT_EQ(end->connectedAnchor(), (engine::Vec2{0, -0.6f}));

    s.game.run(1);
    EXPECT_GT(weightObject.transform().position().y, 0) << "it hangs";
    RopeCutter& cutter = s.world().createObject("Cutter").addComponent<RopeCutter>();
    EXPECT_FALSE(cutter.CutAt({5, 5})) << "nothing there";
    // Child 3 is the fourth of seven links, so there is rope on both sides of the cut.
    EXPECT_TRUE(cutter.CutAt(rope.child(3)->transform().position().xy()));
    s.game.run(1.5);
    EXPECT_EQ(rope.childCount(), 6u);
    // The weight began at 1.9, so a height below -2 can't be mere swinging.
    EXPECT_LT(weightObject.transform().position().y, -2) << "the cut rope falls";
}

TEST(WaterSpeed, FlowFollowsTheRunSpeedBetweenItsBounds) {
    HazardScene s("water");
    s.level().InitialSpeed = 20;
    s.level().MaximumSpeed = 40;
    engine::GameObject& water = s.world().createObject("Water");
    auto& w = water.addComponent<WaterSpeed>();
    w.MinimumWaterSpeed = 0.5f;
    w.MaximumWaterSpeed = 2.5f;
    s.game.frames(1);
    struct Case {
        float run, flow;
    };
    // The flow follows the run speed linearly: 30 is halfway from 20 to 40, which gives 0.5 + 0.5
    // * 2 = 1.5.
    for (Case c : {Case{20, 0.5f}, Case{30, 1.5f}, Case{40, 2.5f}}) {
        s.level().Speed = c.run;
        s.game.frames(1);
        EXPECT_FLOAT_EQ(w._FlowSpeedY, c.flow) << c.run;
    }
}

}  // namespace
}  // namespace zoomaloo
