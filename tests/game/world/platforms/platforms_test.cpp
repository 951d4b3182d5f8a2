/*
 * Tests three platform helpers in the booted "Game" scene: one snaps an object to ground above it,
 * one fills a holder with copies, and one lays slabs in a chain with a fading tilt. Components
 * that act on activation are added to an inactive object, given their fields, and only then
 * switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/platforms/pool_manager.h"
#include "game/world/platforms/reposition_on_start_2d.h"
#include "game/world/platforms/slab_tester.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

TEST(RepositionOnStart2D, SnapsOntoGroundWithinReachAboveIt) {
    struct Case {
        float groundAbove;
        bool snaps;
    };
    testing::GameWorld game("reposition");
    game.boot("Game");
    game.frames(1);
    engine::World& w = game.world();
    const int groundLayer = w.layers().index("Ground");
    ASSERT_GE(groundLayer, 0);
    float x = 200;  // far from the scene's own platforms
    // The reach must lie between 19.5 and 25: the first two pieces are found, the last is too far
    // up and leaves the object at 50.
    for (const Case k : {Case{5, true}, Case{19.5f, true}, Case{25, false}}) {
        // Each case gets its own column, 20 units on. The ground pieces are 4 wide, so an earlier
        // one can't be found by a later case.
        x += 20;
        engine::GameObject& ground = w.createObject("GroundPiece");
        ground.setLayer(groundLayer);
        ground.transform().setPosition({x, 50 + k.groundAbove, 0});
        ground.addComponent<engine::BoxCollider2D>().setSize({4, 1});
        game.frames(1);
        engine::GameObject& o = w.createObject("Snapper");
        // Inactive while the offset is set, because the snap happens on activation. The position
        // is read right after setActive with no frame between, so the snap must be done by then.
        o.setActive(false);
        o.transform().setPosition({x, 50, 0});
        o.addComponent<RepositionOnStart2D>().PositionOffset = {0, 0.5f, 0};
        o.setActive(true);
        const engine::Vec3 p = o.transform().position();
        if (k.snaps) {
            // The offset is added to the ground object's position: a piece at 50 + 5 puts the
            // snapper at 55.5.
            EXPECT_FLOAT_EQ(p.y, 50 + k.groundAbove + 0.5f) << k.groundAbove;
        } else {
            EXPECT_FLOAT_EQ(p.y, 50) << k.groundAbove;
        }
    }
}

TEST(PoolManager, FillsItsHolderWithTwentyCopies) {
    testing::GameWorld game("pool-manager");
    game.boot("Game");
    engine::World& w = game.world();
    engine::GameObject& obstacle = w.createTemplate("Rock");
    engine::GameObject& o = w.createObject("PoolManager");
    auto& pm = o.addComponent<PoolManager>();
    // Has to be set before the first frame, in which the holder is created and filled.
    pm.obstacle = &obstacle;
    game.frames(1);
    ASSERT_NE(pm.newPoolObject, nullptr);
    EXPECT_EQ(pm.newPoolObject->childCount(), 20u);
    EXPECT_EQ(pm.newPoolObject->child(0)->name(), "Rock");
}

TEST(SlabTester, ChainsSlabsEdgeToEdgeAndHalvesItsTiltToLevel) {
    testing::GameWorld game("slabs");
    game.boot("Game");
    engine::World& w = game.world();
    SlabData data;
    data.slabCombos.resize(9);
    // All nine entries are alike, so the expected positions hold whichever pair of slabs is drawn.
    for (int i = 0; i < 9; ++i) {
        data.slabCombos[static_cast<std::size_t>(i)].positionOffset = {0.5f, 0, 0};
        data.slabCombos[static_cast<std::size_t>(i)].maxRotation.positionValue = {0, 0.25f, 0};
    }
    engine::GameObject& o = w.createObject("SlabTester");
    o.setActive(false);
    auto& tester = o.addComponent<SlabTester>();
    tester.slabData = &data;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& slab = w.createTemplate("Slab" + std::to_string(i));
        slab.addComponent<engine::SpriteRenderer>().setSprite("platforms/normal_ground");
        tester.slabs.push_back(&slab);
    }
    o.setActive(true);
    game.frames(1);
    EXPECT_EQ(tester.totalCombinations, 9);
    ASSERT_NE(tester.lastGeneratedSlab, nullptr) << "the first slab comes at once";

    // Widths are measured before the new slab is turned.
    const float unturnedHalf =
        tester.lastGeneratedSlab->getComponent<engine::SpriteRenderer>()->bounds().extents.x;
    // A rotating stretch under way: 16 degrees halve to 8, then 4, then 2 counts as level.
    tester.inRotation = true;
    tester.lastRotation = 16;
    // The tilt is halved at each spawn: 16 to 8, 8 to 4, and 4 to 2, which is taken as level and
    // stored as 0.
    for (const int expected : {8, 4, 0}) {
        engine::GameObject* last = tester.lastGeneratedSlab;
        const float lastX = last->transform().position().x;
        tester.SpawnSlab();
        EXPECT_EQ(tester.lastRotation, expected);
        engine::GameObject* slab = tester.lastGeneratedSlab;
        // The previous slab counts with its bounds as it now stands, tilted or not, the new one
        // with its unturned half. One measured half serves for all, since the slabs share a
        // sprite. The 0.5 of positionOffset isn't in the sum: in this stretch the pair uses
        // maxRotation, with its 0.25 in height.
        const float halves =
            last->getComponent<engine::SpriteRenderer>()->bounds().extents.x + unturnedHalf;
        EXPECT_NEAR(slab->transform().position().x, lastX + halves, 1e-3f) << "edge to edge";
        EXPECT_NEAR(slab->transform().position().y, last->transform().position().y + 0.25f, 1e-3f)
            << "the tilted pair's offset";
    }
    tester.SpawnSlab();
    EXPECT_EQ(tester.lastRotation, 0);
    EXPECT_TRUE(tester.inRotation) << "one rotating stretch per life";
}

}  // namespace
}  // namespace zoomaloo
