// A backdrop layer's share of the camera's climb.
#include "game/world/scenery/height_parallax.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/world/scenery/trail_controler.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

// Each layer is made while the camera is at rest and given one frame there, so later heights are
// measured from that rest position. A factor of 0.35 and a climb of 16.5 must raise the layer by
// 5.775.
TEST(HeightParallax, FollowsItsShareOfTheCameraClimbAndBack) {
    SceneryStage s("height_parallax");
    engine::Camera* camera = engine::Camera::main(s.world());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 rest = camera->transform().position();
    struct Case {
        float factor;
        float climb;
    };
    // The ends 0 and 1 stand for a layer that stays put and one that keeps level with the camera;
    // the climb of -3 checks that a descent is followed too.
    const Case cases[] = {{0, 16.5f}, {0.35f, 16.5f}, {0.9f, 16.5f}, {1, 16.5f}, {1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor << ", climb " << c.climb);
        engine::GameObject& layer = s.world().createObject("TestLayer");
        layer.transform().setPosition({3, SceneryStage::kHigh, 7});
        layer.addComponent<HeightParallax>().VerticalFactor = c.factor;
        s.game.frames(1);
        EXPECT_FLOAT_EQ(layer.transform().position().y, SceneryStage::kHigh) << "in place at rest";

        camera->transform().setPosition(rest + engine::Vec3{0, c.climb, 0});
        s.game.frames(1);
        const engine::Vec3 p = layer.transform().position();
        EXPECT_NEAR(p.y, SceneryStage::kHigh + c.factor * c.climb, 1e-3f);
        EXPECT_FLOAT_EQ(p.x, 3) << "only its height changes";
        EXPECT_FLOAT_EQ(p.z, 7);

        // Besides checking the way down, this puts the camera back at rest before the next case
        // creates its layer.
        camera->transform().setPosition(rest);
        s.game.frames(1);
        EXPECT_NEAR(layer.transform().position().y, SceneryStage::kHigh, 1e-3f) << "back down";
        s.world().destroy(&layer);
        s.game.frames(1);
    }
}

// Trail points are compared in world heights. If the sky rose without them, the older points would
// stay near y 1000 while the rock reached 1015.6, and the tail would slant down.
TEST(HeightParallax, CarriesTheTrailsOfWhatItHolds) {
    SceneryStage s("height_parallax_trail");
    engine::Camera* camera = engine::Camera::main(s.world());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 rest = camera->transform().position();
    engine::GameObject& sky = s.world().createObject("TestSky");
    sky.transform().setPosition({0, SceneryStage::kHigh, 0});
    auto& climb = sky.addComponent<HeightParallax>();
    climb.VerticalFactor = 1;
    engine::GameObject& rock = s.world().createObject("TestRock", &sky);
    auto& line = rock.addComponent<engine::LineRenderer>();
    auto& tail = rock.addComponent<Trail_Controler>();
    tail.line = &line;
    // The trail has to be listed here for the sky to carry it; being a child of the sky moves the
    // rock itself.
    climb.carriedTrails.push_back(&tail);
    // The rock crosses the sky while the camera climbs in steps, as in a flight.
    for (int frame = 0; frame < 40; ++frame) {
        // The local height stays 0, so any change in the rock's world height comes from the sky
        // alone. In the last step it is 7.8 to the left and 15.6 up.
        rock.transform().setLocalPosition({-0.2f * static_cast<float>(frame), 0, 0});
        camera->transform().setPosition(rest +
                                        engine::Vec3{0, 0.4f * static_cast<float>(frame), 0});
        s.game.frames(1);
    }
    const float y = rock.transform().position().y;
    // Without this the loop over the points would pass on an empty trail.
    ASSERT_GT(tail.points.size(), 2u);
    for (const engine::Vec3& p : tail.points)
        EXPECT_NEAR(p.y, y, 1e-3f) << "no streak down";
    for (const engine::Vec3& p : line.positions())
        EXPECT_NEAR(p.y, y, 1e-3f);
    camera->transform().setPosition(rest);
    s.game.frames(1);
}

}  // namespace
}  // namespace zoomaloo
