#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using namespace engine;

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
    expectNear(child.transform().position(), {10, 2, 0.5f});
    EXPECT_NEAR(child.transform().rotationZ(), 90, 1e-4f);
    expectNear(child.transform().lossyScale(), {2, 2, 1});

    // World and local agree both ways.
    child.transform().setPosition({7, -3, 0});
    expectNear(child.transform().position(), {7, -3, 0});
    expectNear(parent.transform().transformPoint(child.transform().localPosition()), {7, -3, 0});
    expectNear(parent.transform().inverseTransformPoint({7, -3, 0}),
               child.transform().localPosition());
    child.transform().setEulerAngles({0, 0, 30});
    EXPECT_NEAR(child.transform().localEulerAngles().z, -60, 1e-4f);
}

TEST(Transform, VersionRisesWhenTheObjectOrAnAncestorMoves) {
    World world;
    GameObject& parent = world.createObject("p");
    GameObject& child = world.createObject("c", &parent);
    const auto v0 = child.transform().version();
    parent.transform().translate({1, 0, 0});
    const auto v1 = child.transform().version();
    EXPECT_GT(v1, v0);
    child.transform().setLocalScale({2, 2, 2});
    EXPECT_GT(child.transform().version(), v1);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
}

}  // namespace
