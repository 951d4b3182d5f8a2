/*
 * Checks that a follower ends each frame at its target's position plus a fixed offset. A Mover
 * shifts the target in update(), and the follower places itself in a later pass of the same
 * World::step, so the tests compare positions after whole steps. The last test covers how the
 * target reference is carried over when a template is instantiated.
 */
#include "engine/core/follow_target.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using namespace engine;

// Moves its object every frame, before the followers' after-frame pass.
struct Mover : Behaviour<Mover> {
    // Both step values are exact in binary, so the summed positions can be compared with ==.
    Vec3 step{1, 0.5f, 0};
    void update() override { transform().translate(step); }
};

TEST(FollowTarget, KeepsTheOffsetAfterTheTargetMovedThisFrame) {
    World world;
    GameObject& target = world.createObject("platform");
    target.addComponent<Mover>();
    GameObject& rider = world.createObject("rider");
    rider.transform().setPosition({2, 3, 0});
    auto& follow = rider.addComponent<FollowTarget>();
    follow.followFromHere(target);
    EXPECT_EQ(follow.offset(), (Vec3{2, 3, 0}));
    // Four steps bring the target to (4, 2, 0), and the offset (2, 3, 0) puts the rider at (6, 5,
    // 0). A rider lagging one frame would be at (5, 4.5, 0).
    for (int i = 0; i < 4; ++i)
        world.step(0.1f);
    EXPECT_EQ(target.transform().position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(rider.transform().position(), (Vec3{6, 5, 0}));
}

TEST(FollowTarget, WithoutATargetOrAfterStopTheObjectStays) {
    World world;
    GameObject& target = world.createObject("platform");
    target.addComponent<Mover>();
    GameObject& rider = world.createObject("rider");
    rider.transform().setPosition({1, 1, 0});
    auto& follow = rider.addComponent<FollowTarget>();
    world.step(0.1f);
    EXPECT_EQ(rider.transform().position(), (Vec3{1, 1, 0}));
    // The platform has already moved once, so the next step takes it to (2, 1, 0) and the rider to
    // (2, 3, 0).
    follow.follow(&target, {0, 2, 0});
    world.step(0.1f);
    EXPECT_EQ(rider.transform().position(), (Vec3{2, 3, 0}));
    follow.stop();
    world.step(0.1f);
    EXPECT_EQ(rider.transform().position(), (Vec3{2, 3, 0}));
    // A target on its way out is not followed in the frame of its destruction.
    follow.follow(&target, {0, 0, 0});
    world.destroy(&target);
    world.step(0.1f);
    EXPECT_EQ(rider.transform().position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(follow.target(), &target) << "kept until told otherwise";
    follow.stop();
}

TEST(FollowTarget, ACopyFollowsTheCopiedTargetInTheSameTree) {
    World world;
    GameObject& tmpl = world.createTemplate("pair");
    GameObject& anchor = world.createObject("anchor", &tmpl);
    GameObject& rider = world.createObject("rider", &tmpl);
    // The target is a sibling inside the template, so the copy must point to its own anchor and
    // not to the template's.
    rider.addComponent<FollowTarget>().follow(&anchor, {0, 1, 0});
    GameObject& copy = world.instantiate(tmpl);
    auto* follow = copy.find("rider")->getComponent<FollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target(), copy.find("anchor"));
}

}  // namespace
