/*
 * Checks how transforms combine along a parent chain and how they notice changes. World values are
 * compared with results worked out by hand, for plain reads and writes and then for a series of
 * moves, turns, scalings and parent changes. The last test reads a value before each change, so a
 * stale result would show up in the read that follows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"

namespace {

using namespace engine;

// The tolerance absorbs float rounding from the sine and cosine of the 90 degree turns.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildPositionComposesParentScaleRotationAndPlace) {
    World world;
    GameObject& parent = world.createObject("p");
    GameObject& child = world.createObject("c", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 0, 0.5f});
    // Scale comes first, then rotation, then the parent's place: (1, 0) doubles to (2, 0), turns
    // to (0, 2) and moves to (10, 2). The z scale is 1, so z stays 0.5.
    expectNear(child.transform().position(), {10, 2, 0.5f});
    EXPECT_NEAR(child.transform().rotationZ(), 90, 1e-4f);
    expectNear(child.transform().lossyScale(), {2, 2, 1});

    // World and local agree both ways.
    child.transform().setPosition({7, -3, 0});
    expectNear(child.transform().position(), {7, -3, 0});
    expectNear(parent.transform().transformPoint(child.transform().localPosition()), {7, -3, 0});
    // Going back runs in reverse order: (7, -3) less (10, 0) is (-3, -3), turned by -90 it is (-3,
    // 3), and halved it is (-1.5, 1.5).
    expectNear(parent.transform().inverseTransformPoint({7, -3, 0}),
               child.transform().localPosition());
    child.transform().setEulerAngles({0, 0, 30});
    // The local angle is 30 - 90 = -60; the result is expected as -60, not as 300.
    EXPECT_NEAR(child.transform().localEulerAngles().z, -60, 1e-4f);
}

TEST(Transform, VersionRisesWhenTheObjectOrAnAncestorMoves) {
    World world;
    GameObject& parent = world.createObject("p");
    GameObject& child = world.createObject("c", &parent);
    const auto v0 = child.transform().version();
    // The child itself is not touched here, so its version has to reflect the parent's change.
    parent.transform().translate({1, 0, 0});
    const auto v1 = child.transform().version();
    EXPECT_GT(v1, v0);
    child.transform().setLocalScale({2, 2, 2});
    EXPECT_GT(child.transform().version(), v1);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
}

// World values are kept between reads: every change up the chain, and a move to another parent,
// must show in the next read of a grandchild that was read before.
TEST(Transform, WorldValuesFollowEveryChangeUpTheChain) {
    World world;
    GameObject& root = world.createObject("root");
    GameObject& other = world.createObject("other");
    GameObject& mid = world.createObject("mid", &root);
    GameObject& leaf = world.createObject("leaf", &mid);
    other.transform().setLocalPosition({-5, 5, 0});
    mid.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalPosition({1, 0, 0});
    struct Step {
        const char* change;
        std::function<void()> apply;
        Vec3 position;
        float rotationZ;
        Vec3 scale;
    };
    // The steps build on one another and must run in this order, because each expected value
    // includes the changes before it.
    const Step steps[] = {
        {"nothing yet", [] {}, {2, 0, 0}, 0, {1, 1, 1}},
        {"root moves",
         [&] {
             root.transform().setLocalPosition({0, 3, 0});
         },
         {2, 3, 0},
         0,
         {1, 1, 1}},
        {"root turns",
         [&] {
             // The leaf lies 2 units along the root's x axis, which now points up: (0, 3) + (0, 2)
             // = (0, 5).
             root.transform().setLocalEulerAngles({0, 0, 90});
         },
         {0, 5, 0},
         90,
         {1, 1, 1}},
        {"mid grows",
         [&] {
             // Mid stays at (0, 4), but the leaf's offset of 1 is now scaled to 3: 4 + 3 = 7.
             mid.transform().setLocalScale({3, 3, 1});
         },
         {0, 7, 0},
         90,
         {3, 3, 1}},
        {"mid moves to another parent, keeping its place",
         [&] { mid.setParent(&other, true); },
         {0, 7, 0},
         90,
         {3, 3, 1}},
        {"other moves",
         [&] {
             // To keep its place under other, mid took the local position (0, 4) - (-5, 5) = (5,
             // -1) and a turn of 90. Back under root those values put mid at (0, 3) + (1, 5) = (1,
             // 8), turned by 180 in total, so the leaf's offset of 3 points left and ends at (-2,
             // 8).
             other.transform().translate({1, 0, 0});
         },
         {1, 7, 0},
         90,
         {3, 3, 1}},
        {"mid back under root, keeping its local values",
         [&] { mid.setParent(&root, false); },
         {-2, 8, 0},
         180,
         {3, 3, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        (void)leaf.transform().position();  // read before the change: a kept value exists
        step.apply();
        expectNear(leaf.transform().position(), step.position);
        EXPECT_NEAR(leaf.transform().rotationZ(), step.rotationZ, 1e-4f);
        expectNear(leaf.transform().lossyScale(), step.scale);
    }
}

}  // namespace
