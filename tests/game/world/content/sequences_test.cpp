/*
 * Checks the stored orders that decide which portal, obstacle and power-up comes next. An order is
 * kept as comma-separated text and split into a list on loading, and a position moves through that
 * list. A draw moves the position on before it reads, so the first draw after a launch gives entry
 * 1, not entry 0. Cases write an order first and load it afterwards, so that the expected numbers
 * can be traced by hand; where a shuffle matters, a seeded generator is passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/run/constants.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Every case starts from a launch of the game with nothing loaded (a fresh world's settings),
// every portal locked and the normal world.
class Sequences : public ::testing::Test {
  protected:
    // The unlock flags are written straight to the record, so a case has to unlock the portals it
    // wants to be eligible.
    void SetUp() override {
        PlayerData& r = c.record();
        r.isNightPortalUnloked = r.isSnowPortalUnloked = r.isHalloweenPortalUnloked =
            r.isChristmasPortalUnloked = false;
        c.SetCurrentEnvironment(Constants::environments::normal);
    }
    testing::GameWorld game{"sequences"};
    Constants& c = Constants::Instance();
};

// Takes a copy, so a shuffled list can be compared by content while the original keeps its order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The game's shuffle: every position swapped with one drawn from the whole range.
std::string reference(std::vector<std::string> v, engine::Random r) {
    // The generator comes in by value: its draws here do not advance the caller's. The code under
    // test must make the same draws in the same order, one per position, to reach the same text.
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i)
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(r.range(0, n))]);
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out += (i ? "," : "") + v[i];
    return out;
}

TEST_F(Sequences, FirstLaunchShufflesAndStoresAllThree) {
    // A position other than 0 is set first, to show that creating a new portal order also puts the
    // position back to 0.
    c.SetRandomPortalIndex(3);
    engine::Random r(11);
    c.LoadSequences(r);
    for (const char* key : {"PortalSequence", "ObstacleSequence", "PowerupSequence"})
        EXPECT_TRUE(game.store().hasKey(key)) << key;
    EXPECT_EQ(c.randomPortalIndex(), 0);
    EXPECT_EQ(sorted(c.splitPortalSequence), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(sorted(c.splitObstacleSequence).size(), 9u);
    EXPECT_EQ(sorted(c.splitPowerupSequence), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(Sequences, LaterLaunchLoadsTheStoredOrderWithoutShuffling) {
    c.SetObstacleSequence("8,7,6,5,4,3,2,1,0");
    c.SetPortalSequence("4,3,2,1,0");
    c.SetPowerupSequence("2,0,1");
    c.SetRandomPortalIndex(3);
    c.LoadSequences();
    EXPECT_EQ(c.obstacleSequence(), "8,7,6,5,4,3,2,1,0");
    EXPECT_EQ(c.splitPowerupSequence, (std::vector<std::string>{"2", "0", "1"}));
    EXPECT_EQ(c.randomPortalIndex(), 3) << "the stored portal position survives a launch";
}

TEST_F(Sequences, ShuffleDrawsFromTheWholeRangeEveryTime) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        c.SetObstacleSequence("0,1,2,3,4,5,6,7,8");
        engine::Random r(seed);
        const std::string expected =
            reference({"0", "1", "2", "3", "4", "5", "6", "7", "8"}, engine::Random(seed));
        // Starting at 5 makes the return to 0 visible; from 0 the last check would prove nothing.
        c.randomObstacleIndex = 5;
        c.RandomizeObstacleSequence(r);
        EXPECT_EQ(c.obstacleSequence(), expected) << "seed " << seed;
        EXPECT_EQ(c.randomObstacleIndex, 0);
    }
}

TEST_F(Sequences, NextPortalSkipsLockedAndCurrentEnvironments) {
    c.SetPortalSequence("3,0,1,4,2");
    c.SetRandomPortalIndex(0);
    c.LoadSequences();
    c.SetPortalUnlocked(Constants::portals::Night);
    // From position 0 the search moves to position 1, whose entry 0 is the current normal world,
    // and then to position 2, whose entry 1 is the unlocked night. It returns 1 and leaves the
    // position at 2.
    EXPECT_EQ(c.getNextPortalIndex(), 1) << "position 1 leads home, which is where we are";
    EXPECT_EQ(c.randomPortalIndex(), 2);
}

TEST_F(Sequences, InNightWithOnlyNightUnlockedThePortalAlwaysLeadsHome) {
    c.SetPortalUnlocked(Constants::portals::Night);
    c.SetCurrentEnvironment(Constants::environments::night);
    c.LoadSequences();
    engine::Random r(5);
    // Night is the current world and the other three portals are locked, so entry 0 is the one
    // choice in whatever order was shuffled. The 25 calls pass the end of the five entries several
    // times.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(c.getNextPortalIndex(r), 0) << "call " << i;
}

TEST_F(Sequences, ObstaclesAfterALaunchSkipPositionZeroOnlyInTheFirstPass) {
    c.SetObstacleSequence("8,7,6,5,4,3,2,1,0");
    c.LoadSequences();
    engine::Random r(21);
    // Choice n reads position n, where this order holds 8 - n: choice 1 gives 7 and choice 8 gives
    // 0. The 8 at position 0 is passed over.
    for (int choice = 1; choice <= 8; ++choice)
        EXPECT_EQ(c.getNextObstacleIndex(r), 8 - choice) << "choice " << choice;
    // Choice 9 wraps: a new order, read from position 0, and a full pass after it.
    const int ninth = c.getNextObstacleIndex(r);
    EXPECT_EQ(std::to_string(ninth), c.splitObstacleSequence[0]);
    EXPECT_EQ(c.obstacleSequence().substr(0, 1), c.splitObstacleSequence[0]) << "stored";
    std::vector<int> pass{ninth};
    // The ninth choice used position 0 of the new order, so eight more finish that pass without
    // another shuffle.
    for (int i = 0; i < 8; ++i)
        pass.push_back(c.getNextObstacleIndex(r));
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "each obstacle once";
}

TEST_F(Sequences, PowerupsComeOncePerPass) {
    c.SetPowerupSequence("1,2,0");
    c.LoadSequences();
    engine::Random r(8);
    // Positions 1 and 2 of "1,2,0" give 2 and then 0. The next draw wraps into a new order, whose
    // three entries must each come once.
    EXPECT_EQ(c.getNextPowerupIndex(r), 2);
    EXPECT_EQ(c.getNextPowerupIndex(r), 0);
    std::vector<int> pass;
    for (int i = 0; i < 3; ++i)
        pass.push_back(c.getNextPowerupIndex(r));
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<int>{0, 1, 2}));
}

TEST_F(Sequences, DamagedStoredOrdersAnswerMinusOneAndNeverHang) {
    c.SetObstacleSequence("0,x,2");
    c.SetPortalSequence("a,b");
    c.SetRandomPortalIndex(-7);
    c.LoadSequences();
    // Position 1 holds "x", which is no number, so the draw answers -1. The position still moves
    // on, and the next draw reads the 2.
    EXPECT_EQ(c.getNextObstacleIndex(), -1);
    EXPECT_EQ(c.getNextObstacleIndex(), 2);
    c.SetPortalUnlocked(Constants::portals::Night);
    EXPECT_EQ(c.getNextPortalIndex(), -1) << "nothing eligible: the search gives up";
}

TEST_F(Sequences, NotLoadedAtMenuStartLoadsOnFirstUse) {
    c.SetPowerupSequence("2,1,0");
    // No LoadSequences call comes first: the draw itself must load the stored order, and position
    // 1 of "2,1,0" is 1.
    EXPECT_EQ(c.getNextPowerupIndex(), 1);
}

}  // namespace
}  // namespace zoomaloo
