// The shipped platform templates of the "Game" scene, spawned by a real distance spawner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "game/scenes/game_scene.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// The "Game" scene on its menu, and a spawner of our own far from the scene's chains whose
// pool holds exactly one copy of a template: every spawn reuses the same platform.
struct OneCopySpawner {
    explicit OneCopySpawner(testing::GameWorld& game, const engine::GameObject& platform) {
        engine::World& w = game.world();
        engine::GameObject& o = w.createObject("TestSpawner");
        o.transform().setPosition({300, 50, 0});
        auto& pool = o.addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &platform;
        pool.PoolSize = 1;
        pool.PoolCanExpand = false;
        spawner = &o.addComponent<DistanceSpawner>();
        spawner->OnlySpawnWhileGameInProgress = false;
        spawner->MinimumGap = spawner->MaximumGap = {0, 0, 0};
    }
    DistanceSpawner* spawner;
};

// Drawn pictures of the platform itself (not of what it carries) in its active hierarchy.
int drawnPictures(const engine::GameObject& o) {
    std::vector<engine::SpriteRenderer*> shown;
    o.getComponentsInChildren(shown);
    int n = 0;
    for (const engine::SpriteRenderer* r : shown)
        n += r->enabled() && r->sprite().rfind("platforms/", 0) == 0 ? 1 : 0;
    return n;
}

TEST(PlatformTemplates, FloatingPlatformOverACheckpointVanishesAndComesBackWhenReused) {
    testing::GameWorld game("platform-vanish");
    game.boot("Game");
    game.frames(2);
    engine::World& w = game.world();
    const int ground = w.layers().index("Ground");
    engine::GameObject& flag = w.createObject("Flag");
    flag.setTag("CheckPoint");
    auto& trigger = flag.addComponent<engine::BoxCollider2D>();
    trigger.setIsTrigger(true);

    for (const engine::GameObject* t : scene::makeFloatingPlatformTemplates(w, "normal", ground)) {
        OneCopySpawner s(game, *t);
        game.frames(1);
        engine::GameObject* platform = s.spawner->lastSpawned();
        ASSERT_NE(platform, nullptr) << t->name();
        ASSERT_EQ(drawnPictures(*platform), 1) << t->name() << ": drawn";
        auto* solid = platform->getComponent<engine::BoxCollider2D>();
        ASSERT_NE(solid, nullptr);

        platform->getComponent<SpawnRandomObjects>()->onTriggerEnter(trigger);
        EXPECT_FALSE(solid->enabled()) << t->name();
        EXPECT_EQ(drawnPictures(*platform), 0) << t->name() << ": nothing of it is drawn";

        // Recycled, then handed out again by the spawner: whole again.
        platform->setActive(false);
        game.frames(1);
        ASSERT_EQ(s.spawner->lastSpawned(), platform) << "the pool's only copy";
        EXPECT_TRUE(platform->activeSelf());
        EXPECT_TRUE(solid->enabled()) << t->name();
        EXPECT_EQ(drawnPictures(*platform), 1) << t->name() << ": drawn again";
        s.spawner->Spawning = false;
    }
}

TEST(PlatformTemplates, GroundOverACheckpointStaysDrawnAndSolid) {
    testing::GameWorld game("ground-stays");
    game.boot("Game");
    game.frames(2);
    engine::World& w = game.world();
    OneCopySpawner s(game, scene::makeGroundTemplate(w, "normal", w.layers().index("Ground")));
    game.frames(1);
    engine::GameObject* ground = s.spawner->lastSpawned();
    ASSERT_NE(ground, nullptr);
    engine::GameObject& flag = w.createObject("Flag");
    flag.setTag("CheckPoint");
    auto& trigger = flag.addComponent<engine::BoxCollider2D>();
    trigger.setIsTrigger(true);
    ground->getComponent<SpawnRandomObjects>()->onTriggerEnter(trigger);
    EXPECT_TRUE(ground->getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(drawnPictures(*ground), 1);
}

}  // namespace
}  // namespace zoomaloo
