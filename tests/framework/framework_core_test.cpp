/*
 * Covers the game-wide services: score and pause in GameManager, the event hub, the object pools
 * and the store for the selected character. Each test builds its own world and reaches the
 * services through it, so nothing is shared between tests. Several of them turn on lifetime:
 * listeners, pooled copies and templates are destroyed or their scene is reloaded, and the
 * survivors must hold no stale pointers. Time-based checks advance the world with a headless
 * driver.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "framework/characters/character_store.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"

namespace framework {
namespace {

TEST(GameManager, PointCounterOnlyCountsWhileInProgress) {
    engine::World world;
    auto& gm = world.createObject("GameManager").addComponent<GameManager>();
    gm.setPointsPerSecond(20);
    gm.autoIncrementScore(true);
    engine::HeadlessDriver driver(world, 0.01f);
    gm.setStatus(GameStatus::MainMenu);
    // A full second in the menu, with counting already switched on, shows that the status alone
    // holds the points back.
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(gm.Points, 0);
    gm.setStatus(GameStatus::GameInProgress);
    driver.runFor(1.0);
    // At 20 points a second a 0.01 second step adds 0.2, so the tolerance allows for about two
    // steps.
    EXPECT_NEAR(gm.Points, 20, 0.5f);
}

TEST(GameManager, PauseStopsTimeAndRestoresStatus) {
    engine::World world;
    auto& gm = world.createObject("GameManager").addComponent<GameManager>();
    gm.setStatus(GameStatus::GameInProgress);
    gm.pause();
    EXPECT_EQ(gm.status(), GameStatus::Paused);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_EQ(GameEvents::of(world).count("Pause"), 1);
    gm.unPause();
    EXPECT_EQ(gm.status(), GameStatus::GameInProgress);
    EXPECT_EQ(world.time().timeScale(), 1);
}

// Subscribes with itself as the owner and a callback that captures this, so the subscription must
// end when the component does.
struct Listener : engine::Behaviour<Listener> {
    int heard = 0;
    void onEnable() override {
        GameEvents::of(world()).listen(this, [this](std::string_view e) {
            if (e == "Jump") ++heard;
        });
    }
};

TEST(GameEvents, ListenersGoWithTheirComponent) {
    engine::World world;
    auto& a = world.createObject("a");
    auto& l = a.addComponent<Listener>();
    GameEvents::trigger(world, "Jump");
    EXPECT_EQ(l.heard, 1);
    world.destroy(&a);
    // The destroyed object is dealt with in this step. From here on the reference l is dangling,
    // which is why the check below reads the hub's own count and not l.heard.
    engine::HeadlessDriver(world).step();
    GameEvents::trigger(world, "Jump");  // must not reach the freed listener
    // The hub counts triggers whether or not anyone is listening: one before the destruction and
    // one after.
    EXPECT_EQ(GameEvents::of(world).count("Jump"), 2);
}

TEST(Pools, HandOutInactiveCopiesAndGrowOnlyWhenAllowed) {
    engine::World world;
    auto& tpl = world.createTemplate("Platform");
    tpl.addComponent<PoolableObject>();
    auto& pooler = world.createObject("Spawner").addComponent<SimpleObjectPooler>();
    pooler.GameObjectToPool = &tpl;
    pooler.PoolSize = 2;
    pooler.PoolCanExpand = false;
    pooler.fill();
    EXPECT_EQ(pooler.pooled().size(), 2u);
    engine::GameObject* first = pooler.GetPooledGameObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    // The copy comes inactive and the caller switches it on. An inactive copy counts as free, so
    // without this line the next request could return the same one.
    first->setActive(true);
    engine::GameObject* second = pooler.GetPooledGameObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    second->setActive(true);
    EXPECT_EQ(pooler.GetPooledGameObject(), nullptr) << "exhausted pool that may not grow";
    // Destroy() on a pooled copy returns it to the pool, so the pointer remains valid and the same
    // object comes back.
    first->getComponent<PoolableObject>()->Destroy();
    EXPECT_EQ(pooler.GetPooledGameObject(), first) << "a returned object is handed out again";
    pooler.PoolCanExpand = true;
    first->setActive(true);
    // Both copies are active again, so this request has to make a third.
    EXPECT_NE(pooler.GetPooledGameObject(), nullptr);
    EXPECT_EQ(pooler.pooled().size(), 3u);
}

TEST(Pools, MultiplePoolerFallsBackToAnotherKind) {
    engine::World world;
    auto& a = world.createTemplate("A");
    auto& b = world.createTemplate("B");
    auto& pooler = world.createObject("P").addComponent<MultipleObjectPooler>();
    // Each kind has a single copy. Once the first is active the second request must come from the
    // other kind, and the third finds nothing. The test compares names only for difference, so it
    // does not depend on which kind comes first.
    pooler.Pool = {{&a, 1, false, true}, {&b, 1, false, true}};
    pooler.fill();
    engine::GameObject* x = pooler.GetPooledGameObject();
    x->setActive(true);
    engine::GameObject* y = pooler.GetPooledGameObject();
    ASSERT_NE(y, nullptr);
    EXPECT_NE(x->name(), y->name());
    y->setActive(true);
    EXPECT_EQ(pooler.GetPooledGameObject(), nullptr);
}

TEST(Pools, SceneUnloadMayFreeTheHolderBeforeItsPooler) {
    // A scene unload frees roots in slot order. A holder made in a slot that an earlier object
    // left free is swept before its pooler, whose onDestroy must not touch it then.
    engine::World world;
    world.scenes().add("Pools", [](engine::World& w) {
        auto& tpl = w.createTemplate("Platform");
        engine::GameObject& spare = w.createObject("Spare");
        auto& pooler = w.createObject("Spawner").addComponent<SimpleObjectPooler>();
        // Destroyed at once so that its slot is already free when fill() creates objects; a
        // delayed destruction would leave the slot taken.
        w.destroyImmediate(&spare);
        pooler.GameObjectToPool = &tpl;
        pooler.PoolSize = 3;
        pooler.fill();
    });
    // Counts the holders by name; each match adds 1 to n.
    const auto holders = [&] {
        int n = 0;
        world.forEachObject(
            [&](engine::GameObject& o) { n += o.name() == "[SimpleObjectPooler] Spawner"; });
        return n;
    };
    world.scenes().loadImmediately("Pools");
    ASSERT_EQ(holders(), 1);
    // Each load first unloads the scene before it, so the sweep over holder and pooler happens
    // three times. A holder left behind would raise the count above 1.
    for (int i = 0; i < 3; ++i)
        world.scenes().loadImmediately("Pools");
    EXPECT_EQ(holders(), 1);
    EXPECT_EQ(world.objectCount(), 1u + 1u + 1u + 3u) << "template, spawner, holder, copies";
}

TEST(CharacterStore, ForgetsTemplatesOfAnUnloadedScene) {
    engine::World world;
    world.scenes().add("Game", [](engine::World& w) { w.createTemplate("Hoofling"); });
    world.scenes().loadImmediately("Game");
    engine::GameObject* tpl = nullptr;
    // The scene's builder hands nothing back, so the template has to be looked up by name.
    world.forEachObject([&](engine::GameObject& o) {
        if (o.name() == "Hoofling") tpl = &o;
    });
    CharacterStore::of(world).setSelected(tpl);
    EXPECT_EQ(CharacterStore::of(world).selected(), tpl);
    // Loading the scene again frees the selected template and makes a new one of the same name.
    // The store must answer null, neither the freed pointer nor the namesake.
    world.scenes().loadImmediately("Game");
    EXPECT_EQ(CharacterStore::of(world).selected(), nullptr);
}

}  // namespace
}  // namespace framework
