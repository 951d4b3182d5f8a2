// The small touches: eyes that follow the player, spinning, pulsing, particles only when seen and
// particles drawn in front.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/headless_driver.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/world/scenery/check_particle.h"
#include "game/world/scenery/continous_scaling.h"
#include "game/world/scenery/eye_look.h"
#include "game/world/scenery/particle_sort_layer_script.h"
#include "game/world/scenery/rotate.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

// From 170 to -170 the short way is 20 degrees across the half turn, so half of it ends at 180;
// plain blending would give 0. A factor of 3 counts as 1 and lands on 20 instead of overshooting
// to 40.
TEST(EyeLook, TurnsTheShortWayTowardsThePlayer) {
    EXPECT_NEAR(EyeLook::turnTowards(170, -170, 0.5f), 180, 1e-4f);
    EXPECT_NEAR(EyeLook::turnTowards(0, 90, 0.25f), 22.5f, 1e-4f);
    EXPECT_NEAR(EyeLook::turnTowards(10, 20, 3), 20, 1e-4f) << "the factor stops at 1";
    SceneryStage s("eye");
    ASSERT_NE(s.level().playerReference, nullptr);
    const engine::Vec3 player = s.level().playerReference->transform().position();
    engine::GameObject& eye = s.world().createObject("Eye");
    eye.transform().setPosition(player + engine::Vec3{-3, -3, 0});  // the player is up-right
    eye.addComponent<EyeLook>();
    s.game.run(1.0);
    // The player is read again because it may have moved during the second that ran. The angle
    // starts near 45 degrees, and the tolerance of 1 degree leaves room for an eye that eases
    // towards its target.
    const engine::Vec3 now = s.level().playerReference->transform().position();
    const float expected =
        std::atan2(now.y - eye.transform().position().y, now.x - eye.transform().position().x) /
        engine::kDegToRad;
    EXPECT_NEAR(eye.transform().rotationZ(), expected, 1.0f);
}

// The turn shows only in the x scale, which fits the starting width times the cosine of the angle:
// about 0 at 90 degrees and -2 at 180. The first frame adds 100 / 60 degrees, so the angle after
// 0.9 seconds is near 91.7.
TEST(Rotate, SpinsAHundredDegreesASecondShownAsTheWidthTurning) {
    SceneryStage s("rotate");
    engine::GameObject& coin = s.world().createObject("Coin");
    coin.transform().setLocalScale({2, 1, 1});
    auto& r = coin.addComponent<Rotate>();
    s.game.frames(1);
    s.game.run(0.9);  // 90 degrees after the first frame's start
    EXPECT_NEAR(r.angle.y, 90 + 100.0f / 60, 2.0f);
    EXPECT_NEAR(coin.transform().localScale().x, 0, 0.1f) << "edge on";
    s.game.run(0.9);  // about 180: its back, mirrored
    EXPECT_NEAR(coin.transform().localScale().x, -2, 0.05f);
    EXPECT_EQ(coin.transform().localScale().y, 1);
}

TEST(ContinousScaling, PulsesBetweenTheCurvesEndsTimesOnePointThree) {
    SceneryStage s("pulse");
    engine::GameObject& o = s.world().createObject("Pulse");
    auto& c = o.addComponent<ContinousScaling>();
    // Both start outside the curve's range, so the first frame replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 120; ++i) {
        s.game.frames(1);
        lo = std::min(lo, c.graphValue);
        hi = std::max(hi, c.graphValue);
        // Scale and curve value must belong to the same frame. The curve's ends of 0.85 and 1 give
        // scales of 1.105 and 1.3.
        ASSERT_NEAR(o.transform().localScale().x, 1.3f * c.graphValue, 1e-5f);
    }
    EXPECT_EQ(c.finalScale, (engine::Vec3{1.3f, 1.3f, 1.3f}));
    EXPECT_NEAR(lo, 0.85f, 0.02f);
    EXPECT_NEAR(hi, 1.0f, 0.02f);
}

// Builds a small world of its own with a software renderer, since whether a sprite is seen is
// known only after a frame has been drawn.
TEST(CheckParticle, ParticlesRunOnlyWhileTheSpriteIsSeen) {
    // A drawn world: visibility is the render system's answer for the last frame.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        engine::SpriteLibrary library(renderer, engine::SpriteLibrary::Options{});
        engine::RenderContext context(renderer, library);
        context.setPresents(false);
        engine::World world;
        auto& system = world.addSystem<engine::RenderSystem>(world, context);
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>().setOrthographicSize(2.5f);
        engine::GameObject& o = world.createObject("Torch");
        o.addComponent<engine::SpriteRenderer>().setSprite("missing");
        // The particles are child objects, so switching them off leaves the torch and its sprite
        // active, and it can be seen again later.
        engine::GameObject& p1 = world.createObject("Sparks", &o);
        engine::GameObject& p2 = world.createObject("Smoke", &o);
        auto& c = o.addComponent<CheckParticle>();
        c.particle1 = &p1;
        c.particle2 = &p2;
        engine::HeadlessDriver driver(world);
        // Visibility comes from the previous drawn frame, so a change reaches the component a
        // frame late; three frames leave room for that.
        driver.runFrames(3);
        EXPECT_TRUE(p1.activeSelf());
        EXPECT_TRUE(p2.activeSelf());
        o.transform().setPosition({50, 0, 0});  // far out of view
        driver.runFrames(3);
        EXPECT_FALSE(p1.activeSelf());
        EXPECT_FALSE(p2.activeSelf());
        o.transform().setPosition({0, 0, 0});
        driver.runFrames(3);
        EXPECT_TRUE(p1.activeSelf());
        system.setDrawing(false);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The script is handed no reference, so it has to find the ParticleSystem on its own object.
TEST(ParticleSortLayerScript, DrawsTheParticlesInTheForeground) {
    SceneryStage s("particle-layer");
    engine::GameObject& o = s.world().createObject("Snow");
    auto& p = o.addComponent<engine::ParticleSystem>();
    o.addComponent<ParticleSortLayerScript>();
    s.game.frames(1);
    EXPECT_EQ(p.sortingLayer(), "Foreground");
}

}  // namespace
}  // namespace zoomaloo
