// The gap lesson's floor on a real ground chain: the approach lays one gap so that the world
// stops at the lesson's distance (or within one ground piece after it) with the gap just ahead
// of the Hoofling and closed ground under it; without the chain or the character, or when the
// approach begins past the distance, it stops at the distance on whatever floor there is.
#include "game/run/tutorial/gap_lesson_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/game_manager.h"
#include "framework/pools/poolable_object.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;

// A run at the start speed short of the lesson's distance, the floor closed. The status is the
// tutorial's (no speed rise) with the tutorial marked done, so that no rule of the run opens
// the floor by itself.
LevelManager& approachFrom(testing::GameWorld& game, float distance) {
    startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    lm.InitialBasePlatforms();
    framework::GameManager::instance()->setStatus(framework::GameStatus::BeforeGameStart);
    lm.Speed = lm.InitialSpeed;
    lm.DistanceTraveled = distance;
    return lm;
}

// Gaps between the active ground pieces, as (near edge, width), left to right.
std::vector<std::pair<float, float>> holes(engine::World& world) {
    std::vector<std::pair<float, float>> pieces;  // (left, right)
    world.forEachObject([&](engine::GameObject& o) {
        if (o.isTemplate() || o.name() != "BaseGround" || !o.activeInHierarchy()) return;
        const engine::Bounds b = o.getComponent<framework::PoolableObject>()->GetBounds();
        pieces.emplace_back(b.min().x, b.max().x);
    });
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<float, float>> out;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (pieces[i].first - pieces[i - 1].second > 0.5f)
            out.emplace_back(pieces[i - 1].second, pieces[i].first - pieces[i - 1].second);
    return out;
}

TEST(GapLessonFloor, StopsWithTheOneGapJustAhead) {
    testing::GameWorld game("gap-lesson-floor");
    LevelManager& lm = approachFrom(game, 300);
    GapLessonFloor floor;
    int frames = 0;
    while (!floor.approach(lm, 337) && frames < 60 * 20) {
        game.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60 * 20) << "the approach ends";
    EXPECT_GE(lm.DistanceTraveled, 337);
    EXPECT_LE(lm.DistanceTraveled, 341) << "within one ground piece of the lesson's distance";
    EXPECT_FALSE(floor.laying());
    EXPECT_EQ(lm.basePlatformDistanceSpawner->MaximumGap.x, 0) << "closed again behind the gap";

    const float front = lm.playerReference->GetPlayableCharacterBounds().max().x;
    const auto found = holes(game.world());
    ASSERT_EQ(found.size(), 1u) << "one gap in the floor";
    EXPECT_NEAR(found[0].first - front, GapLessonFloor::kLeadIn, 0.5f) << "just ahead";
    EXPECT_GE(found[0].second, 5);
    EXPECT_LE(found[0].second, 6);
}

TEST(GapLessonFloor, WithoutAChainOrCharacterStopsAtTheDistance) {
    testing::GameWorld game("gap-lesson-floor-bare");
    LevelManager& lm = approachFrom(game, 330);
    DistanceSpawner* chain = lm.basePlatformDistanceSpawner;
    lm.basePlatformDistanceSpawner = nullptr;
    GapLessonFloor floor;
    EXPECT_FALSE(floor.approach(lm, 337));
    lm.DistanceTraveled = 337;
    EXPECT_TRUE(floor.approach(lm, 337));
    lm.basePlatformDistanceSpawner = chain;
    EXPECT_EQ(chain->MaximumGap.x, 0) << "the floor was never opened";
}

TEST(GapLessonFloor, AnApproachBegunPastTheDistanceStopsAtOnce) {
    testing::GameWorld game("gap-lesson-floor-late");
    LevelManager& lm = approachFrom(game, 345);
    GapLessonFloor floor;
    EXPECT_TRUE(floor.approach(lm, 337));
    EXPECT_TRUE(floor.approach(lm, 337)) << "and stays stopped";
    EXPECT_EQ(lm.basePlatformDistanceSpawner->MaximumGap.x, 0);
}

}  // namespace
}  // namespace zoomaloo
