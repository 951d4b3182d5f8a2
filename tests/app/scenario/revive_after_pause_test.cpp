// A run paused and resumed from the settings screen, then lost, with the real binary headless:
// the revive screen must run as after any death. A pay press either revives and charges or does
// neither; it never takes the berries and leaves the Hoofling dead on a frozen screen.

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/support/headless_game_run.h"

namespace {

using Json = nlohmann::ordered_json;

class ReviveAfterPause : public ::testing::Test {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }
    int run(const std::string& script) {
        const int code = game_.run(script);
        log_ = game_.log();
        return code;
    }
    Json dump(const char* name) const { return game_.dump(name); }
    static int wallet(const Json& d) {
        return Json::parse(d["store"]["PlayerData"].get<std::string>())["Berries"];
    }

    zoo_test::HeadlessGameRun game_{"revive_pause"};
    std::string log_;
};

// A returning player with berries: the run starts after the booster offer's bar, is paused and
// resumed, then runs into the first obstacle untouched (20.3 s on the headless seed).
TEST_F(ReviveAfterPause, PayOnTheReviveScreenRevivesAndChargesOnce) {
    const std::string script =
        "0 set-string PlayerData "
        "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12,\"Berries\":3000}\n"
        "0 set-int IsPlayerNameSet 1\n"
        "0 set-string PlayerName Zoe\n"
        "8 click PlayButton\n"
        "18 click PauseButton\n"
        "18.5 expect status Paused\n"
        "19 click ResumeButton\n"
        "19.5 expect status GameInProgress\n"
        "21 dump dead.json\n"
        "21.5 click ReviveBerriesButton\n"
        "21.7 dump paid.json\n"
        "26.5 dump revived.json\n"
        "26.6 quit\n";
    ASSERT_EQ(run(script), 0) << log_;
    const Json dead = dump("dead.json");
    ASSERT_EQ(dead["status"], "LifeLost") << "the run should be lost by 21 s:\n" << log_;
    EXPECT_GT(
        dead["objects"]["LevelManager"]["components"]["Revive"]["reviveProgress"].get<double>(), 0)
        << "the revive timer runs";
    EXPECT_EQ(wallet(dead), 3000);
    EXPECT_EQ(wallet(dump("paid.json")), 2900) << "the first revive costs 100";
    const Json revived = dump("revived.json");
    EXPECT_EQ(revived["status"], "GameInProgress") << "paid, so revived";
    EXPECT_EQ(wallet(revived), 2900);
}

}  // namespace
