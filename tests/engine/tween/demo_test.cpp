/*
 * Plays the tween demo scene headlessly and checks its bookkeeping. One test runs a simulated
 * minute, sampling object positions and the object count once a second, then compares the pool
 * size and replaces the scene. The other makes drops spawn faster than they land, so the cap on
 * live drops has to act. Both build the scene with demo::buildTweenDemo and look its components up
 * through the world.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/tween/demo/demo_components.h"
#include "engine/tween/demo/tween_demo.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

TEST(TweenDemo, RunsForAMinuteSpawningAndDestroyingWithinBounds) {
    World world;
    std::map<std::string, int> roles;
    demo::TweenDemoOptions options;
    options.decorate = [&](GameObject&, std::string_view role) { ++roles[std::string(role)]; };
    demo::buildTweenDemo(world, options);
    // Placed and shrunk like an app shows it beside other demos: it must stay in its box.
    GameObject* root = world.find("TweenDemo");
    ASSERT_NE(root, nullptr);
    // Positions are mapped back through this transform below, so the 9-unit bounds apply in the
    // demo's own space whatever its placement and scale.
    root->transform().setPosition({7.5f, 5.5f, 0});
    root->transform().setLocalScale({0.55f, 0.55f, 1});
    auto* spawner = world.findObjectOfType<demo::DemoSpawner>();
    ASSERT_NE(spawner, nullptr);
    auto* tweens = world.system<TweenSystem>();
    ASSERT_NE(tweens, nullptr);

    HeadlessDriver driver(world, 1.0f / 60);
    driver.runFor(5);
    // Sampled after five seconds of warm-up: the pool may grow while the scene fills, but must
    // have the same size at the end.
    const std::size_t pool = tweens->poolSize();
    std::size_t mostObjects = 0;
    for (int second = 0; second < 55; ++second) {
        driver.runFor(1);
        mostObjects = std::max(mostObjects, world.objectCount());
        world.forEachObject([&](GameObject& o) {
            const Vec3 p = root->transform().inverseTransformPoint(o.transform().position());
            EXPECT_LT(std::abs(p.x), 9.0f) << o.path();
            EXPECT_LT(std::abs(p.y), 9.0f) << o.path();
        });
    }
    EXPECT_EQ(roles["lane"], 8);
    EXPECT_GT(spawner->spawned, 60);
    EXPECT_GT(roles["drop"], 60);
    EXPECT_LE(spawner->liveDrops(), options.maxDrops);
    EXPECT_LT(mostObjects, 40u);
    EXPECT_EQ(tweens->poolSize(), pool) << "steady churn reuses the pool";
    EXPECT_GT(world.findObjectOfType<demo::DemoPauser>()->pauses, 3);
    EXPECT_GT(world.findObjectOfType<demo::DemoCounter>()->value, 0);
    // Tearing the scene down leaves no tween behind.
    world.scenes().add("Empty", [](World&) {});
    // The load is carried out by the next step, so tweens are counted after it.
    world.scenes().load("Empty");
    world.step(1.0f / 60);
    EXPECT_EQ(tweens->activeCount(), 0u);
}

TEST(TweenDemo, SpawnerDestroysTheOldestDropOnItsTimer) {
    World world;
    demo::TweenDemoOptions options;
    // One spawn per 0.05 s gives about 60 in 3 s against a cap of 5, so far more than 10 have to
    // go early.
    options.spawnEvery = 0.05f;  // faster than drops land
    options.maxDrops = 5;
    options.pauses = false;
    demo::buildTweenDemo(world, options);
    HeadlessDriver(world, 1.0f / 60).runFor(3);
    auto* spawner = world.findObjectOfType<demo::DemoSpawner>();
    EXPECT_GT(spawner->destroyedByTimer, 10);
    EXPECT_EQ(spawner->liveDrops(), 5);
    EXPECT_EQ(spawner->gameObject().childCount(), 5u);
}

}  // namespace
