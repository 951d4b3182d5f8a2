/*
 * Checks that closeGroundGaps slides ground pieces left until they join, and that it returns the
 * total distance moved. makeChain builds a spawner with its own filled pool, lay switches on and
 * places some of that pool's pieces, and leftOf reads their left edges back after the call. Pieces
 * are 4 wide and positions are relative to kFar, so expected edges are multiples of 4 wherever the
 * run starts at 0. The pool must be filled before lay takes pieces from it.
 */
#include "game/world/platforms/ground_gap_closer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

constexpr float kWidth = 4;
constexpr float kFar = 500;  // away from the scene's own ground

// A ground chain of its own: a spawner whose pool holds pieces kWidth wide.
DistanceSpawner& makeChain(engine::World& w, const char* name) {
    engine::GameObject& piece = w.createTemplate(std::string(name) + "Piece");
    auto& poolable = piece.addComponent<framework::PoolableObject>();
    // The width comes from FixedSize, as the piece has no picture or collider to measure.
    poolable.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    poolable.FixedSize = {kWidth, 1, 0};
    engine::GameObject& o = w.createObject(name);
    auto& pool = o.addComponent<framework::SimpleObjectPooler>();
    pool.GameObjectToPool = &piece;
    // Four pieces bound each case: lay uses at(), which throws if asked for a fifth.
    pool.PoolSize = 4;
    pool.fill();
    auto& spawner = o.addComponent<DistanceSpawner>();
    spawner.Spawning = false;
    return spawner;
}

// Lays the pool's pieces with their left edges at `lefts` (relative to kFar).
std::vector<engine::GameObject*> lay(DistanceSpawner& chain, const std::vector<float>& lefts) {
    std::vector<engine::GameObject*> out;
    const auto& pooled = chain.pool()->pooled();
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        engine::GameObject* o = pooled.at(i);
        // The position is the piece's centre, so half a width is added: a left edge of 7 puts it
        // at 500 + 7 + 2 = 509. leftOf undoes the same sum.
        o->transform().setPosition({kFar + lefts[i] + kWidth / 2, 0, 0});
        o->setActive(true);
        out.push_back(o);
    }
    return out;
}

float leftOf(const engine::GameObject* o) {
    return o->transform().position().x - kFar - kWidth / 2;
}

TEST(GroundGapCloser, ClosesTheHolesFromTheStartToTheLimitAndShiftsTheRest) {
    constexpr float kInf = 1e9f;
    struct Case {
        const char* name;
        std::vector<float> lefts;  // pieces of one chain
        float toX;
        std::vector<float> expected;
        float shift;
    };
    // Shifts add up along the chain. In "two holes" the piece at 6 moves 2 to reach 4, and the one
    // at 13 moves those 2 plus 3 more to reach 8, giving 5. With the limit at 8 the third piece
    // still moves by the 3 already gathered, from 14 to 11, but the hole from 8 to 11 stays.
    const Case cases[] = {
        {"already closed", {0, 4, 8}, kInf, {0, 4, 8}, 0},
        {"hole ahead", {0, 7, 11}, kInf, {0, 4, 8}, 3},
        {"two holes", {0, 6, 13}, kInf, {0, 4, 8}, 5},
        {"hole under the start", {-6, 3}, kInf, {-6, 0}, 3},
        {"a piece behind stays", {-9, 1}, kInf, {-9, 0}, 1},
        {"holes past the limit keep", {0, 7, 14}, 8, {0, 4, 11}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GameWorld game("gapcloser");
        game.boot("Game");
        engine::World& w = game.world();
        DistanceSpawner& chain = makeChain(w, "Chain");
        const auto pieces = lay(chain, c.lefts);
        EXPECT_NEAR(closeGroundGaps({&chain}, kFar, kFar + c.toX), c.shift, 1e-3f);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_NEAR(leftOf(pieces[i]), c.expected[i], 1e-3f) << "piece " << i;
    }
}

// Base ends at 4 and Menu begins at 6, so the hole lies between two chains and both Menu pieces
// move by 2. The null entry in the list has to be skipped.
TEST(GroundGapCloser, JoinsTwoChainsAndLeavesInactivePiecesAlone) {
    testing::GameWorld game("gapcloser2");
    game.boot("Game");
    engine::World& w = game.world();
    DistanceSpawner& base = makeChain(w, "Base");
    DistanceSpawner& menu = makeChain(w, "Menu");
    const auto old = lay(base, {0});
    const auto follow = lay(menu, {6, 10});
    // Never switched on by lay. If it counted as ground, the hole before it would be closed and it
    // would move.
    engine::GameObject* idle = menu.pool()->pooled().at(3);
    idle->transform().setPosition({kFar + 30, 0, 0});
    EXPECT_NEAR(closeGroundGaps({&base, nullptr, &menu}, kFar), 2, 1e-3f);
    EXPECT_NEAR(leftOf(old[0]), 0, 1e-3f);
    EXPECT_NEAR(leftOf(follow[0]), 4, 1e-3f);
    EXPECT_NEAR(leftOf(follow[1]), 8, 1e-3f);
    EXPECT_NEAR(idle->transform().position().x, kFar + 30, 1e-3f) << "a pooled piece not in use";
}

}  // namespace
}  // namespace zoomaloo
