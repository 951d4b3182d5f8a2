// Spawners, scrolling, re-activation on reuse and the start ground, in the real "Game" scene
// with a spawner of our own far from the scene's chains.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/game_manager.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"
#include "game/world/moving_object.h"
#include "game/world/reactivate_on_spawn.h"
#include "game/world/start_ground.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

// The "Game" scene on its menu; the recycle box is grown so that nothing of ours leaves it.
class SpawnStage {
  public:
    // The LevelManager is looked up only after the boot, which creates it. The pointer holds as
    // long as this scene stays loaded.
    explicit SpawnStage(const std::string& name) : game(name) {
        game.boot("Game");
        game.frames(2);
        lm = LevelManager::Instance;
        lm->RecycleBounds = {{0, 0, 0}, {2000, 2000, 10}};
    }

    // A pooled, scrolling piece `width` units wide.
    engine::GameObject& piece(float width, float acceleration = 0) {
        engine::GameObject& t = game.world().createTemplate("Piece");
        auto& pool = t.addComponent<framework::PoolableObject>();
        // A fixed size makes the width exactly what the test asked for, without a sprite or
        // collider to measure.
        pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
        pool.FixedSize = {width, 1, 0};
        auto& mover = t.addComponent<MovingObject>();
        // A speed of 10 means keeping pace with the level: a piece moves by Speed / 10 times the
        // level's speed, so 16 would be 1.6 times as fast.
        mover.Speed = 10;
        mover.Acceleration = acceleration;
        return t;
    }

    // Nothing is recycled by the scene and the pool can't grow, so copies must be at least the
    // number of pieces a test wants to collect. The spawner only starts to work in the next frame,
    // which leaves the caller time to change its fields.
    DistanceSpawner& spawner(const engine::GameObject& t, int copies,
                             const std::string& name = "TestSpawner") {
        engine::GameObject& o = game.world().createObject(name);
        o.transform().setPosition({300, 50, 0});
        auto& pool = o.addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &t;
        pool.PoolSize = copies;
        pool.PoolCanExpand = false;
        auto& s = o.addComponent<DistanceSpawner>();
        s.OnlySpawnWhileGameInProgress = false;
        s.MinimumGap = s.MaximumGap = {0, 0, 0};
        return s;
    }

    // Runs frames until the spawner has placed `count` objects; returns them in order.
    std::vector<engine::GameObject*> collect(DistanceSpawner& s, std::size_t count) {
        std::vector<engine::GameObject*> placed;
        // Gives up after 6000 frames, 100 seconds at 60 frames per second. The result may then be
        // shorter than asked, so callers check its size first.
        for (int f = 0; f < 6000 && placed.size() < count; ++f) {
            game.frames(1);
            engine::GameObject* last = s.lastSpawned();
            // Sees a new piece only when lastSpawned changes between frames, so one copy handed
            // out twice in a row counts once.
            if (last && (placed.empty() || placed.back() != last)) placed.push_back(last);
        }
        return placed;
    }

    // Asks for the size in use, not FixedSize, because a spawner may scale its pieces: one made 2
    // wide and doubled reports 4.
    static float width(const engine::GameObject& o) {
        return o.getComponent<framework::PoolableObject>()->Size().x;
    }

    testing::GameWorld game;
    LevelManager* lm = nullptr;
};

TEST(DistanceSpawner, GapZeroLaysPiecesEdgeToEdgeAndStillStepsAmongTheThreeHeights) {
    SpawnStage stage("edge-to-edge");
    // Forty copies for thirty pieces, so the chain never stalls on an empty pool.
    DistanceSpawner& s = stage.spawner(stage.piece(2), 40);
    s.GapOrigin = DistanceSpawner::GapOrigins::Spawner;
    const std::vector<engine::GameObject*> placed = stage.collect(s, 30);
    ASSERT_EQ(placed.size(), 30u);
    const float base = s.transform().position().y;
    EXPECT_FLOAT_EQ(placed[0]->transform().position().y, base) << "the first: the gap vector";
    std::set<float> heights;
    // The pieces are compared after all have been placed. That works because they scroll at the
    // same speed, so the distance between neighbours stays as it was laid.
    for (std::size_t i = 1; i < placed.size(); ++i) {
        const engine::Vec3 a = placed[i - 1]->transform().position();
        const engine::Vec3 b = placed[i]->transform().position();
        EXPECT_NEAR(b.x - a.x, 2.0f, 1e-3f) << "piece " << i << " touches the one before";
        const float h = b.y - base;
        // Rounded to hundredths so that float noise doesn't make two heights out of one: 3.1400003
        // and 3.1399999 both go in as 3.14.
        heights.insert(std::round(h * 100) / 100);
        EXPECT_TRUE(std::fabs(h) < 1e-3f || std::fabs(h - 3.14f) < 1e-3f ||
                    std::fabs(h - 7.4f) < 1e-3f)
            << "height " << h;
    }
    EXPECT_EQ(heights.size(), 3u) << "all three steps come up";
}

TEST(DistanceSpawner, LastObjectModeKeepsTheHeightInsideTheClampBand) {
    // One step for each end of the band. With the spawner at 50, a step of 5 puts the first piece
    // at 55; the next would go to 60 but is held at 52. A step of -5 gives 45, then 49.
    for (const float step : {5.0f, -5.0f}) {
        SpawnStage stage("clamp");
        DistanceSpawner& s = stage.spawner(stage.piece(2), 10);
        s.GapOrigin = DistanceSpawner::GapOrigins::LastSpawnedObject;
        s.MinimumGap = s.MaximumGap = {0, step, 0};
        s.MinimumYClamp = -1;
        s.MaximumYClamp = 2;
        const std::vector<engine::GameObject*> placed = stage.collect(s, 6);
        ASSERT_EQ(placed.size(), 6u);
        const float base = s.transform().position().y;
        EXPECT_FLOAT_EQ(placed[0]->transform().position().y, base + step)
            << "a chain's first piece stands at the spawner plus the gap vector, unclamped";
        for (std::size_t i = 1; i < placed.size(); ++i)
            EXPECT_FLOAT_EQ(placed[i]->transform().position().y, base + (step > 0 ? 2.0f : -1.0f))
                << "step " << step << " piece " << i;
    }
}

TEST(DistanceSpawner, LastObjectModeGapIsNotScaledWithTheObject) {
    SpawnStage stage("scaled-gap");
    DistanceSpawner& s = stage.spawner(stage.piece(2), 10);
    s.GapOrigin = DistanceSpawner::GapOrigins::LastSpawnedObject;
    // Equal bounds take the chance out of the size: every piece is doubled, from 2 units wide to
    // 4.
    s.MinimumSize = s.MaximumSize = {2, 2, 2};
    s.MinimumGap = s.MaximumGap = {1, 0, 0};
    const std::vector<engine::GameObject*> placed = stage.collect(s, 4);
    ASSERT_EQ(placed.size(), 4u);
    for (std::size_t i = 1; i < placed.size(); ++i) {
        const float between =
            placed[i]->transform().position().x - placed[i - 1]->transform().position().x;
        // Half of each neighbour's width is the distance between centres at which they touch, here
        // 4. The gap of 1 makes that 5; a gap scaled with the pieces would make it 6.
        const float edges = (SpawnStage::width(*placed[i - 1]) + SpawnStage::width(*placed[i])) / 2;
        EXPECT_NEAR(edges, 4.0f, 1e-4f) << "pieces twice their size";
        EXPECT_NEAR(between, edges + 1, 1e-3f) << "one unit apart, not two";
    }
}

TEST(DistanceSpawner, ForgetsItsChainWhileNoRunIsInProgress) {
    SpawnStage stage("forget");
    DistanceSpawner& s = stage.spawner(stage.piece(2), 20);
    s.OnlySpawnWhileGameInProgress = true;
    auto* gm = framework::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    // The status is set directly instead of starting a run, so the spawner's reaction to it can be
    // tested alone.
    gm->setStatus(GameStatus::GameInProgress);
    ASSERT_EQ(stage.collect(s, 3).size(), 3u);
    engine::GameObject* before = s.lastSpawned();

    gm->setStatus(GameStatus::Paused);
    stage.game.frames(1);
    EXPECT_EQ(s.lastSpawned(), nullptr) << "forgotten";
    const float beforeX = before->transform().position().x;
    // Half a second in which the old piece scrolls away from the spawner, so that a fresh chain
    // can be told from a continued one.
    stage.game.frames(30);
    EXPECT_EQ(s.lastSpawned(), nullptr) << "nothing placed while paused";

    gm->setStatus(GameStatus::GameInProgress);
    stage.game.frames(1);
    engine::GameObject* after = s.lastSpawned();
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, before);
    // The new piece may already have scrolled for one frame when it is looked at, so the tolerance
    // is one frame's travel plus a little rounding.
    const float step = stage.lm->Speed / 60.0f + 1e-3f;
    EXPECT_NEAR(after->transform().position().x, s.transform().position().x, step)
        << "a fresh chain starts at the spawner";
    // A continued chain would put the centres exactly 2 apart, the width of a piece, so more than
    // 2.5 shows that the old chain was dropped.
    EXPECT_GT(after->transform().position().x - before->transform().position().x, 2.5f)
        << "not edge to edge with the piece placed before the pause";
    EXPECT_LT(before->transform().position().x, beforeX) << "the old piece scrolled on";
}

TEST(MovingObject, ReusedPieceMovesAtItsCreatedSpeedAgain) {
    SpawnStage stage("reuse-speed");
    DistanceSpawner& s = stage.spawner(stage.piece(2, 6), 1);
    ASSERT_EQ(stage.collect(s, 1).size(), 1u);
    engine::GameObject* piece = s.lastSpawned();
    auto* mover = piece->getComponent<MovingObject>();
    // From 10, one second at 6 per second leads to 16. The tolerance covers the few frames that
    // have passed since the piece was spawned.
    stage.game.run(1.0);
    EXPECT_NEAR(mover->Speed, 16, 0.2f) << "accelerated by 6 per second";
    const float dt = 1.0f / 60.0f;
    // Pieces scroll to the left, hence the minus sign.
    EXPECT_NEAR(mover->Movement().x, -(mover->Speed / 10) * stage.lm->Speed * dt, 0.02f);

    piece->setActive(false);  // recycled
    stage.game.frames(1);
    ASSERT_EQ(s.lastSpawned(), piece) << "the pool's only copy, handed out again";
    ASSERT_TRUE(piece->activeSelf());
    // After the reset the piece may have accelerated again for up to two frames, which is 2 * 6 /
    // 60 = 0.2. Without the reset it would still be near 16.
    EXPECT_NEAR(mover->Speed, 10, 2 * 6 * dt + 1e-4f) << "back to its created speed";
    stage.game.frames(1);
    EXPECT_NEAR(mover->Movement().x, -stage.lm->Speed * dt, 0.01f) << "keeps pace again";
}

TEST(Spawner, WaitsForItsInitialDelay) {
    SpawnStage stage("initial-delay");
    DistanceSpawner& s = stage.spawner(stage.piece(2), 5);
    s.InitialDelay = 1;
    // Looks just before and just after the delay of 1 second, at 0.9 and 1.1.
    stage.game.run(0.9);
    EXPECT_EQ(s.lastSpawned(), nullptr);
    stage.game.run(0.2);
    EXPECT_NE(s.lastSpawned(), nullptr);
}

TEST(Spawner, RefusesObjectsWithoutAPoolablePartWithItsError) {
    SpawnStage stage("no-poolable");
    engine::GameObject& bare = stage.game.world().createTemplate("Bare");
    DistanceSpawner& s = stage.spawner(bare, 2, "BrokenSpawner");
    // The frame below gets the spawner started without placing anything. The captured errors are
    // then cleared, so the message looked for can only come from the direct Spawn call.
    s.Spawning = false;  // placed by hand below
    stage.game.frames(1);
    s.Spawning = true;
    engine::log::clearCapture();
    EXPECT_EQ(s.Spawn({300, 50, 0}, true), nullptr);
    bool found = false;
    // The message begins with the name of the spawner's object, which is why this test passes a
    // name of its own.
    for (const engine::log::LogLine& l : engine::log::capturedErrors())
        found = found || l.text ==
                             "BrokenSpawner is trying to spawn objects that don't have a "
                             "PoolableObject component.";
    EXPECT_TRUE(found);
}

TEST(ReactivateOnSpawn, DirectChildrenThatAskAreShownAgainWhenTheParentIsSpawned) {
    SpawnStage stage("reactivate");
    engine::World& w = stage.game.world();
    engine::GameObject& t = stage.piece(2);
    // Four children for the cases: one that asks to be shown, one that has the component but
    // declines, one without it, and a grandchild that asks but isn't a direct child.
    w.createObject("Shown", &t).addComponent<ReactivateOnSpawn>();
    w.createObject("Kept", &t).addComponent<ReactivateOnSpawn>().ShouldReactivate = false;
    engine::GameObject& plain = w.createObject("Plain", &t);
    w.createObject("Grandchild", &plain).addComponent<ReactivateOnSpawn>();
    DistanceSpawner& s = stage.spawner(t, 1);
    s.Spawning = false;
    stage.game.frames(1);
    s.Spawning = true;

    engine::GameObject* o = s.Spawn({300, 50, 0}, true);
    ASSERT_NE(o, nullptr);
    // The counter is attached after the first spawn, so it counts from the second one on.
    int completes = 0;
    o->getComponent<framework::PoolableObject>()->onSpawnComplete(nullptr, [&] { ++completes; });
    // The children are hidden one by one, since switching the parent off and on leaves their own
    // flags alone. The parent is switched off last, to free the single copy for the next Spawn.
    for (const char* name : {"Shown", "Kept"})
        o->find(name)->setActive(false);
    o->find("Plain")->find("Grandchild")->setActive(false);
    o->setActive(false);

    ASSERT_EQ(s.Spawn({300, 50, 0}, true), o);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(o->find("Shown")->activeSelf());
    EXPECT_FALSE(o->find("Kept")->activeSelf()) << "ShouldReactivate off";
    EXPECT_FALSE(o->find("Plain")->find("Grandchild")->activeSelf()) << "direct children only";

    o->setActive(false);
    o->find("Shown")->setActive(false);
    // With false as second argument the same copy comes back, but the completion callback doesn't
    // run, so the count stays at 1 and the hidden child stays hidden.
    ASSERT_EQ(s.Spawn({300, 50, 0}, false), o);
    EXPECT_FALSE(o->find("Shown")->activeSelf()) << "only when asked to trigger the activation";
    EXPECT_EQ(completes, 1);
}

TEST(StartGround, AppliesTheThemeWhenItStartsAndLeavesAfterFiveSeconds) {
    SpawnStage stage("start-ground");
    engine::World& w = stage.game.world();
    engine::GameObject& table = w.createObject("Themes");
    auto& themes = table.addComponent<ChangeBG>();
    // A single theme row, which is the one that bgIndex 0 selects below.
    themes.changeBGClass.resize(1);
    themes.changeBGClass[0].left_platform = "platforms/normal_ground";

    engine::GameObject& ground = w.createObject("StartGround");
    auto& sprite = ground.addComponent<engine::SpriteRenderer>();
    auto& changer = ground.addComponent<ImageChanger>();
    changer.bg = &themes;
    changer.sprite = &sprite;
    changer.bgEnum = BGChangerEnum::left_platform;
    auto& handler = ground.addComponent<levelHandler>();
    handler.levelObj.push_back(&changer);
    // The pieces are linked in a row: the start ground knows the handler, the handler lists the
    // changer, and the changer takes its picture from the left_platform field of the theme table.
    ground.addComponent<StartGround>().levelHandler_ = &handler;
    stage.lm->bgIndex = 0;
    // The theme changes between the piece's creation and its start: the start applies it.
    themes.changeBGClass[0].left_platform = "platforms/snow_ground";
    stage.game.frames(1);
    EXPECT_EQ(sprite.sprite(), "platforms/snow_ground");
    // With the first frame this makes a little over 4.8 seconds, still short of 5. The 0.3 after
    // it leads to about 5.1.
    stage.game.run(4.8);
    EXPECT_TRUE(ground.activeSelf());
    stage.game.run(0.3);
    EXPECT_FALSE(ground.activeSelf());
}

}  // namespace
}  // namespace zoomaloo
