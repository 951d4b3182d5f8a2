// The backdrop through a flight: the camera climbs to y 22 and the far sky goes with it.
#include "game/scenes/themed_backdrop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "world/scenery/scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

TEST(ThemedBackdrop, TheSkyAndItsSunStayInTheViewAsTheCameraClimbs) {
    SceneryStage s("backdrop_climb");
    engine::Camera* camera = engine::Camera::main(s.world());
    ASSERT_NE(camera, nullptr);
    struct Layer {
        const char* name;
        float most;   // the most it may move on screen, units
        float least;  // the least (a near layer falls away with the ground)
    };
    // The camera climbs 16.5: the far layers keep (nearly) their place, the near ones sink.
    const Layer layers[] = {{"Parallax/Layer_sky", 0.01f, 0},
                            {"Parallax/Layer_planet", 0.01f, 0},
                            {"Parallax/Layer_hills", 14.0f, 12.0f},
                            {"Parallax/Layer_props", 16.6f, 16.4f}};
    float before[4];
    const float restY = camera->transform().position().y;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* o = s.world().find(layers[i].name);
        ASSERT_NE(o, nullptr) << layers[i].name;
        before[i] = o->transform().position().y - restY;
    }
    camera->transform().setPosition({camera->transform().position().x, 22, -10});
    s.game.frames(2);
    const float climbedY = camera->transform().position().y;
    ASSERT_FLOAT_EQ(climbedY, 22) << "nothing else moved the camera";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(layers[i].name);
        const float after = s.world().find(layers[i].name)->transform().position().y - climbedY;
        const float moved = std::abs(after - before[i]);
        EXPECT_LE(moved, layers[i].most);
        EXPECT_GE(moved, layers[i].least);
    }
    // The sun or moon is still well above the middle of the view (the flight's lane), not at
    // its bottom edge.
    const float planet = s.world().find("Parallax/Layer_planet")->transform().position().y;
    EXPECT_GT(planet - climbedY, 4);
}

}  // namespace
}  // namespace zoomaloo
