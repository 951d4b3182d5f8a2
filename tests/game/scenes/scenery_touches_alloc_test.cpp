// Every scenery touch running at once in a drawn run allocates nothing per frame once warm: the
// trails refill their kept storage, the particle pools are made with their objects.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "game/assets.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "game/world/scenery/continous_scaling.h"
#include "game/world/scenery/eye_look.h"
#include "game/world/scenery/line_renderer_static_2.h"
#include "game/world/scenery/rotate.h"
#include "game/world/scenery/speed_trail_switch.h"
#include "game/world/scenery/trail_controler.h"
#include "heap_count.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using engine::GameObject;

// The real "Game" scene drawn by the software renderer into a small off-screen picture, so that
// visibility (and with it the particles) works as in a window.
class DrawnGame {
  public:
    DrawnGame() {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 480, 270, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        engine::SpriteLibrary::Options options;
        options.pixelsPerUnit = 20;  // small rasters: the picture is small
        library_ = std::make_unique<engine::SpriteLibrary>(renderer_, options);
        library_->loadManifest(assetsDir() / "art" / "manifest.json");
        context_ = std::make_unique<engine::RenderContext>(renderer_, *library_);
        context_->setPresents(false);
        game = std::make_unique<testing::GameWorld>("touches-alloc");
        system_ = &game->world().addSystem<engine::RenderSystem>(game->world(), *context_);
        game->boot("Game");
    }
    ~DrawnGame() {
        system_->setDrawing(false);
        game.reset();
        context_.reset();
        library_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    const GameObject& rootTemplate(const std::function<bool(const GameObject&)>& match) {
        const GameObject* found = nullptr;
        game->world().forEachObject([&](GameObject& o) {
            if (!found && o.isTemplate() && !o.parent() && match(o)) found = &o;
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }

    std::unique_ptr<testing::GameWorld> game;

  private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SpriteLibrary> library_;
    std::unique_ptr<engine::RenderContext> context_;
    engine::RenderSystem* system_ = nullptr;
};

TEST(SceneryTouchesAllocation, AllRunningTogetherAllocateNothingPerFrame) {
    DrawnGame drawn;
    testing::GameWorld& game = *drawn.game;
    engine::World& world = game.world();
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    Jumper& player = *lm.playerReference;
    player.isShieldOn = true;

    // Everything with a touch in view at once, above the Hoofling's lanes.
    const auto named = [](const char* name) {
        return [name](const GameObject& o) { return o.name() == name; };
    };
    const auto fire = [](const GameObject& o) {
        const auto* h = o.getComponent<AnimatedObstacles>();
        return h && h->obstacleType == ObstacleTypes::Bonfire;
    };
    GameObject& checkpoint =
        world.instantiate(drawn.rootTemplate(named("CheckPoint_World")), {-14, 12, 0});
    GameObject& coin = world.instantiate(drawn.rootTemplate(named("Coin")), {-6, 14, 0});
    GameObject& power = world.instantiate(drawn.rootTemplate(named("Fly")), {-2, 14, 0});
    GameObject& portal = world.instantiate(drawn.rootTemplate(named("Portal_Night")), {4, 12, 0});
    GameObject& bonfire = world.instantiate(drawn.rootTemplate(fire), {10, 12, 0});
    for (GameObject* o : {&checkpoint, &coin, &power, &portal, &bonfire})
        o->setActive(true);
    lm.meteor->setActive(true);
    player.flyEffect->setActive(true);  // the speed trail shows
    // The first launch moves the fireball's effects out to the world; the second is the one
    // that flies while frames are counted.
    player.OnFireEffect();
    game.run(1.5);
    // The world then holds still: platforms and their content coming into view for the first
    // time are not what is measured here. Everything with a touch runs on.
    lm.SpeedAcceleration = 0;
    lm.Speed = 0;
    game.run(1.0);
    player.OnFireEffect();
    game.frames(3);

    std::uint64_t made = 0;
    {
        testing::HeapCount count;
        game.frames(30);
        made = count.made();
    }
    EXPECT_EQ(made, 0u) << "heap allocations in 30 steady frames with every touch running";

    // And they were running.
    const GameObject& trail = *player.gameObject().getComponent<SpeedTrailSwitch>()->trail;
    EXPECT_TRUE(trail.activeInHierarchy());
    EXPECT_GE(trail.getComponent<Trail_Controler>()->points.size(), 3u);
    EXPECT_TRUE(player.fireBall->activeInHierarchy());
    EXPECT_TRUE(player.fireBall->getComponent<LineRenderer_Static_2>()->isActiveAndEnabled());
    EXPECT_TRUE(lm.meteor->getComponent<LineRenderer_Static>()->isActiveAndEnabled());
    std::vector<EyeLook*> eyes;
    checkpoint.getComponentsInChildren(eyes);
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_NE(eyes[0]->transform().rotationZ(), 0.0f);
    EXPECT_TRUE(coin.find("Icon")->getComponent<Rotate>()->isActiveAndEnabled());
    EXPECT_GT(power.find("Halo/Pulse")->getComponent<ContinousScaling>()->graphValue, 0.0f);
    for (const char* path : {"Sparks", "Motes"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(portal.find(path), nullptr);
        EXPECT_GT(portal.find(path)->getComponent<engine::ParticleSystem>()->particleCount(), 0);
    }
    EXPECT_GT(bonfire.find("Embers")->getComponent<engine::ParticleSystem>()->particleCount(), 0);
}

}  // namespace
}  // namespace zoomaloo
