#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "support/bot_run.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Minutes of unattended play: runs end and restart, the scene keeps working, and each run's
// fans stay consistent with its distance.
TEST(Bot, PlaysRunAfterRunWithoutBreakingTheGame) {
    testing::GameWorld game("bot");
    game.boot();
    BotPlayer::enable(game.world());
    const testing::BotRunReport report = testing::playWithBot(game, 3 * 60);
    std::printf("best %.0f m in %d runs\n", report.bestDistance, report.runsStarted);
    // The bot presses restart on the end screen, so a lost run is followed by another.
    EXPECT_GE(report.runsStarted, 2);
    // Seed 7 reaches 1346 m in these three minutes with the phone-size Hoofling and hazards
    // and the floating platforms' lowest step at -0.9 (1574 m with it at -1.6, 1850 m with
    // the smaller Hoofling); so short a window swings by a few hundred metres with any change,
    // the seed reports tell more. It plans with a frame-exact jump model against what the view
    // shows, aims shots along its path at what it would meet, and keeps its second jump for
    // what comes into view.
    EXPECT_GT(report.bestDistance, 1000) << "the bot plans its jumps over the wide gaps";
    EXPECT_EQ(report.inconsistentSamples, 0) << "fans always at least 0.6 x level per metre";
    EXPECT_EQ(game.world().scenes().activeScene(), "Game");
}

// A measurement, not a check: the distance of every run over half an hour of play, for tuning.
void reportRunDistances(std::uint64_t seed) {
    testing::GameWorld game("bot-distances", seed);
    game.boot();
    BotPlayer::enable(game.world());
    const testing::BotRunReport report = testing::playWithBot(game, 30 * 60);
    std::vector<float> d = report.runDistances;
    for (float x : d)
        std::printf("%.0f ", x);
    std::sort(d.begin(), d.end());
    if (!d.empty())
        std::printf("\nseed %llu runs %zu median %.0f best %.0f\n",
                    static_cast<unsigned long long>(seed), d.size(), d[d.size() / 2], d.back());
}

TEST(Bot, DISABLED_ReportsRunDistances) {
    reportRunDistances(7);
}

class BotSeeds : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(BotSeeds, DISABLED_ReportsRunDistances) {
    reportRunDistances(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSeeds,
                         ::testing::Values(7, 11, 23, 42, 3, 5, 13, 31, 2, 17, 19, 29, 37, 53, 61,
                                           71));

}  // namespace
}  // namespace zoomaloo
