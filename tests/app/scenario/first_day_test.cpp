// A new player's first day with the real binary, headless, on a fresh data folder: the whole
// in-run tutorial played by taps and button presses alone, then the normal run it turns into,
// lost, revived with berries, lost again; then a second launch on the same folder. The stored
// berries must be what the run collected minus the revive's price, banked once, and a restart
// must keep every counter. The times come from the fixed headless seed; the tutorial's lesson
// texts are logged with their times, so a change of the world shows up in the failure message.

#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/support/headless_game_run.h"

namespace {

using Json = nlohmann::ordered_json;

class FirstDay : public ::testing::Test {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }
    int run(const std::string& script) {
        const int code = game_.run(script);
        log_ = game_.log();
        return code;
    }
    Json dump(const char* name) const { return game_.dump(name); }
    static Json record(const Json& d) {
        return Json::parse(d["store"]["PlayerData"].get<std::string>());
    }
    static int runBerries(const Json& d) {
        return d["objects"]["LevelManager"]["components"]["LevelManager"]["collectablesCount"];
    }
    // The tutorial and run lines of the log: what the player went through, for messages.
    std::string story() const {
        std::string out;
        std::istringstream lines(log_);
        for (std::string line; std::getline(lines, line);)
            if (line.find("tutorial:") != std::string::npos ||
                line.find("run:") != std::string::npos)
                out += line + "\n";
        return out;
    }

    zoo_test::HeadlessGameRun game_{"first_day"};
    std::string log_;
};

// Taps every 0.5 s through the first lessons, every 0.15 s from the gaps on (a hop at a time
// keeps the Hoofling out of the holes), the fire button and the hand layout when they are
// asked for; then nothing, so the run is lost.
std::string firstDayScript() {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "6 click PlayButton\n";
    for (double t = 7; t < 40; t += 0.5)
        s << t << " tap\n";
    s << "17.9 click FireButton\n20.6 click RightHand\n20.8 click Confirm\n";
    for (double t = 40; t < 72; t += 0.15)
        s << t << " tap\n";
    // Lost about 2 s after the last tap; the revive screen is up a second later for 5 s.
    s << "77 dump before_revive.json\n"
         "77.2 click ReviveBerriesButton\n"
         "77.4 dump after_revive.json\n"
         "133 dump end.json\n"
         "134 quit\n";
    return s.str();
}

TEST_F(FirstDay, TutorialByTapsThenARunLostRevivedAndLostBanksTheBerriesOnce) {
    ASSERT_EQ(run(firstDayScript()), 0) << log_;
    // Every lesson came, in order.
    std::size_t at = 0;
    for (const char* lesson :
         {"\"Collect Berries\"", "\"Tap to Jump\"", "\"Tap the icon to shoot fireball\"",
          "hand layout", "\"Tap & Hold to jump high\"", "\"Double tap to reach upto platform\"",
          "\"Avoid to Fall, Tap to Jump\"", "\"AWESOME!\""}) {
        at = log_.find(lesson, at);
        ASSERT_NE(at, std::string::npos) << lesson << " missing; the day went:\n" << story();
    }

    const Json before = dump("before_revive.json");
    ASSERT_EQ(before["status"], "LifeLost") << story();
    EXPECT_TRUE(record(before)["IsTutorialDone"].get<bool>());
    EXPECT_EQ(before["store"]["IngameTutorialDone"], 1);
    EXPECT_EQ(record(before)["Berries"], 0) << "nothing banked while the run goes on";
    const int collected = runBerries(before);
    ASSERT_GE(collected, 100) << "enough for the first revive; the day went:\n" << story();

    const Json after = dump("after_revive.json");
    EXPECT_EQ(runBerries(after), collected - 100) << "the price comes from the run's berries";
    EXPECT_EQ(record(after)["Berries"], 0);

    const Json end = dump("end.json");
    ASSERT_EQ(end["status"], "GameOver") << story();
    const int left = runBerries(end);
    EXPECT_GE(left, collected - 100);
    EXPECT_EQ(record(end)["Berries"], left) << "collected minus the revive price, banked once";
    EXPECT_GT(record(end)["HighestFans"].get<double>(), 0);

    // A restart keeps every counter.
    ASSERT_EQ(run("8 dump restart.json\n8.1 quit\n"), 0) << log_;
    const Json again = dump("restart.json");
    EXPECT_EQ(again["scene"], "Game");
    EXPECT_EQ(again["status"], "MainMenu") << "no tutorial on the second launch";
    EXPECT_EQ(record(again)["Berries"], left);
    EXPECT_EQ(record(again)["HighestFans"], record(end)["HighestFans"]);
    EXPECT_EQ(record(again)["MissionNumber"], record(end)["MissionNumber"]);
    EXPECT_EQ(again["store"]["IngameTutorialDone"], 1);
    EXPECT_EQ(again["store"]["MissionsData"], end["store"]["MissionsData"]);
    EXPECT_FALSE(again["store"].contains("MissionsData.unreadable"));
}

}  // namespace
