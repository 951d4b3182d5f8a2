// Colliders without a body of their own that code moves every step (the scrolling platforms of
// a run): their static bodies follow, rays find them where they are, bodies resting on them
// stay until they have slid away, and their contacts begin and end once.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Scroll {
    float perStep;  // how far the platform moves left each step
    int steps;
};

class ScrollingStatic : public PhysicsTest, public ::testing::WithParamInterface<Scroll> {};

TEST_P(ScrollingStatic, RaysAndRestingBodiesFollowThePlatform) {
    const Scroll s = GetParam();
    GameObject& platform = world.createObject("Platform");
    platform.addComponent<BoxCollider2D>(Vec2{10, 1});
    GameObject& crate = box("Crate", {0, 1.0f});
    crate.setLayer(1);  // the rays look for the platform only (layer 0)
    record(crate);

    bool fell = false;
    for (int i = 0; i < s.steps; ++i) {
        platform.transform().translate({-s.perStep, 0, 0});
        // A body at rest falls asleep, and a static body moved by code wakes nothing (the game
        // keeps its character awake the same way).
        crate.getComponent<Rigidbody2D>()->wakeUp();
        driver.runFrames(1);
        const float cx = platform.transform().position().x;
        SCOPED_TRACE(testing::Message() << "step " << i << ", platform at " << cx);

        const auto centre = physics.raycast({cx, 5}, {0, -1}, 10, 1u);
        ASSERT_TRUE(centre.has_value());
        EXPECT_EQ(&centre->gameObject(), &platform);
        EXPECT_NEAR(centre->point.y, 0.5f, 1e-3f);
        EXPECT_FALSE(physics.raycast({cx + 5.2f, 5}, {0, -1}, 5.4f, 1u).has_value())
            << "the platform's old place is empty";

        const Vec3 at = crate.transform().position();
        if (cx + 5 > 0.6f) {
            // Still under the crate: it stands, unpushed (the platform has no velocity).
            EXPECT_NEAR(at.y, 1.0f, 0.05f);
            EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        } else if (cx + 5 < -2.0f && at.y < 0.0f) {
            fell = true;
        }
    }
    EXPECT_TRUE(fell) << "the crate falls once the platform has gone";
    EXPECT_EQ(count("Crate:hit:Platform"), 1);
    EXPECT_EQ(count("Crate:unhit:Platform"), 1);
}

// Slow drift, a run's top speed, twice that, and steps long enough to count as jumps.
INSTANTIATE_TEST_SUITE_P(Speeds, ScrollingStatic,
                         ::testing::Values(Scroll{0.05f, 300}, Scroll{0.67f, 60}, Scroll{1.33f, 50},
                                           Scroll{3.0f, 50}));

TEST_F(PhysicsTest, AJumpingPlatformIsFoundAtItsNewPlaceOnly) {
    GameObject& platform = world.createObject("Platform");
    platform.addComponent<BoxCollider2D>(Vec2{4, 1});
    driver.runFrames(1);
    for (float x : {60.0f, -30.0f, -29.5f, 200.0f}) {
        platform.transform().setPosition({x, 0});
        driver.runFrames(1);
        SCOPED_TRACE(x);
        const auto here = physics.raycast({x, 5}, {0, -1}, 10);
        ASSERT_TRUE(here.has_value());
        EXPECT_EQ(&here->gameObject(), &platform);
        EXPECT_EQ(physics.overlapPoint({x + 3, 0}), nullptr);
        EXPECT_EQ(physics.overlapPoint({x, 0}), platform.getComponent<Collider>());
    }
}

TEST_F(PhysicsTest, ABodyFallingOntoAScrollingPlatformLandsOnIt) {
    GameObject& platform = world.createObject("Platform");
    platform.transform().setPosition({12, 0});
    platform.addComponent<BoxCollider2D>(Vec2{10, 1});
    GameObject& crate = box("Crate", {0, 3});
    record(crate);
    // The platform slides in under the falling crate and is still under it when it lands.
    for (int i = 0; i < 40; ++i) {
        platform.transform().translate({-0.25f, 0, 0});
        driver.runFrames(1);
    }
    EXPECT_EQ(count("Crate:hit:Platform"), 1);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
