// The tutorial's floor with the real binary, headless, on several seeds: it stays closed past the
// checkpoint until the gap lesson has stopped the world and shown "Avoid to Fall, Tap to Jump",
// so a player who taps along reaches "AWESOME!" without losing the Hoofling.

#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/support/headless_game_run.h"

namespace {

class TutorialGaps : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }
    int run(const std::string& script) {
        const int code = game_.run(script, "--seed " + std::to_string(GetParam()));
        log_ = game_.log();
        return code;
    }
    zoo_test::HeadlessGameRun game_{"tutorial_gaps_" + std::to_string(GetParam())};
    std::string log_;
};

// Taps four times a second from the first lesson to the end, the fire button and the hand
// layout when they are asked for.
std::string tappingScript() {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "6 click PlayButton\n";
    for (double t = 7; t < 75; t += 0.25)
        s << t << " tap\n";
    s << "17.9 click FireButton\n20.6 click RightHand\n20.8 click Confirm\n75 quit\n";
    return s.str();
}

TEST_P(TutorialGaps, TappingAlongReachesTheEndOfTheTutorialAlive) {
    ASSERT_EQ(run(tappingScript()), 0) << log_;
    const std::size_t prompt = log_.find("\"Avoid to Fall, Tap to Jump\" at 337 m");
    const std::size_t awesome = log_.find("\"AWESOME!\"");
    ASSERT_NE(prompt, std::string::npos) << log_;
    ASSERT_NE(awesome, std::string::npos) << log_;
    const std::size_t death = log_.find("run: life lost");
    EXPECT_TRUE(death == std::string::npos || death > awesome)
        << "lost during the tutorial:\n"
        << log_.substr(death == std::string::npos ? 0 : death, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialGaps, ::testing::Values(1, 2, 5, 12, 42));

}  // namespace
