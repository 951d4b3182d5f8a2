// Trails on a line: the guarded first frame, points dropped by age and laid by distance, drift,
// and the lagging trail's spacing.
#include "game/world/scenery/trail_controler.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/world/scenery/line_renderer_static_2.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

template <class T>
T& makeTrail(SceneryStage& s, engine::Vec3 at) {
    engine::GameObject& o = s.world().createObject("Trail");
    o.transform().setPosition(at);
    o.addComponent<engine::LineRenderer>();
    return o.addComponent<T>();
}

TEST(Trail, AStillObjectKeepsTwoPointsAndRenewsTheOlderAfterItsLifetime) {
    SceneryStage s("trail-still");
    auto& t = makeTrail<Trail_Controler>(s, {40, SceneryStage::kHigh, 0});
    s.game.frames(1);  // the first frame has no queued time: nothing to drop, one point laid
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.queuedTimes(), 1u);
    s.game.run(4.9);
    EXPECT_EQ(t.points.size(), 2u);
    s.game.run(0.3);  // past 5 s: the older point goes and a new one is laid at once
    EXPECT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.queuedTimes(), 1u);
    auto* line = t.gameObject().getComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->position(1), (engine::Vec3{40, SceneryStage::kHigh, 0}));
}

TEST(Trail, RemovingFromAnEmptyQueueDoesNothing) {
    SceneryStage s("trail-empty");
    auto& t = makeTrail<Trail_Controler>(s, {40, SceneryStage::kHigh, 0});
    s.game.frames(1);
    t.RemovePoint();
    t.RemovePoint();
    EXPECT_EQ(t.queuedTimes(), 0u);
    EXPECT_EQ(t.points.size(), 1u) << "the object's own point stays";
    s.game.frames(1);
    EXPECT_EQ(t.points.size(), 2u);
}

TEST(Trail, AMovingObjectLaysPointsThatDriftWithTheVelocity) {
    for (const bool lingering : {false, true}) {
        SceneryStage s("trail-move");
        TrailBase* t =
            lingering ? static_cast<TrailBase*>(&makeTrail<LineRenderer_Static>(s, {40, 1000, 0}))
                      : &makeTrail<Trail_Controler>(s, {40, 1000, 0});
        t->velocity = {10, 0, 0};
        s.game.frames(1);
        for (int i = 0; i < 30; ++i) {
            t->transform().translate({0, 0.5f, 0});
            s.game.frames(1);
        }
        // The object's own point, the one laid in the first frame and one per frame since.
        EXPECT_EQ(t->points.size(), 32u);
        // The point laid first has drifted for 30 frames (half a second).
        const float drift = lingering ? 0.5f : 5.0f;
        EXPECT_NEAR(t->points.back().x, 40 - drift, 0.05f) << lingering;
        EXPECT_EQ(t->points.front(), t->transform().position());
    }
}

TEST(LaggingTrail, PointsHangBehindAlongTheChosenAxisAndFollowWithALag) {
    SceneryStage s("trail-lag");
    engine::GameObject& o = s.world().createObject("Comet");
    o.transform().setPosition({40, 1000, 0});
    o.addComponent<engine::LineRenderer>();
    auto& t = o.addComponent<LineRenderer_Static_2>();
    t.trailResolution = 5;
    t.offset = 0.5f;
    t.localDirectionToUse = LineRenderer_Static_2::LocalDirections::XAxis;
    s.game.frames(1);
    ASSERT_EQ(t.lineSegmentPositions.size(), 5u);
    EXPECT_NEAR(t.lineSegmentPositions[4].x, 42, 1e-4f);
    o.transform().translate({0, 3, 0});
    s.game.frames(1);
    EXPECT_NEAR(t.lineSegmentPositions[0].y, 1003, 1e-4f);
    EXPECT_LT(t.lineSegmentPositions[4].y, 1002) << "the tail lags";
    s.game.run(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(t.lineSegmentPositions[static_cast<std::size_t>(i)].y, 1003, 1e-2f);
        EXPECT_NEAR(t.lineSegmentPositions[static_cast<std::size_t>(i)].x, 40 + 0.5f * i, 1e-2f);
    }
    EXPECT_EQ(o.getComponent<engine::LineRenderer>()->positionCount(), 5);
}

}  // namespace
}  // namespace zoomaloo
