// The tutorial's gap lesson with the real binary, headless: the floor stays closed past the
// checkpoint, the world stops on closed ground with the lesson's gap just ahead and shows
// "Avoid to Fall, Tap to Jump", and the jump asked for clears it. A player who taps along at a
// relaxed pace as well as a quick one reaches "AWESOME!" without losing the Hoofling.

#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/support/headless_game_run.h"

namespace {

struct Pace {
    int seed;
    double tapEvery;  // seconds between taps
};

std::string paceName(const ::testing::TestParamInfo<Pace>& info) {
    return "seed" + std::to_string(info.param.seed) + "_every" +
           std::to_string(static_cast<int>(info.param.tapEvery * 100 + 0.5)) + "cs";
}

class TutorialGaps : public ::testing::TestWithParam<Pace> {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }
    int run(const std::string& script) {
        const int code = game_.run(script, "--seed " + std::to_string(GetParam().seed));
        log_ = game_.log();
        return code;
    }
    zoo_test::HeadlessGameRun game_{"tutorial_gaps_" + paceName({GetParam(), 0})};
    std::string log_;
};

// Taps at a steady pace from the first lesson to the end, and presses the fire button and the
// hand layout a little after they are asked for (at every pace and seed here the fireball
// lesson has begun by 19 s and the hand-layout chooser by 22.4 s).
std::string tappingScript(double every) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "6 click PlayButton\n";
    for (double t = 7; t < 75; t += every)
        s << t << " tap\n";
    s << "19 click FireButton\n22.4 click RightHand\n22.6 click Confirm\n75 quit\n";
    return s.str();
}

// The metres in a lesson line "tutorial: "TEXT" at N m", or -1 without one.
int metresOf(const std::string& log, const std::string& text) {
    const std::string key = "\"" + text + "\" at ";
    const std::size_t at = log.find(key);
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + key.size()));
}

TEST_P(TutorialGaps, TappingAlongReachesTheEndOfTheTutorialAlive) {
    ASSERT_EQ(run(tappingScript(GetParam().tapEvery)), 0) << log_;
    // The gap is laid on the approach, once; the stop comes at the lesson's 337 m or within
    // one ground piece (12 units, 3.6 m) after it, when the gap lies ahead.
    EXPECT_NE(log_.find("the gap lesson's gap laid"), std::string::npos) << log_;
    const int prompt = metresOf(log_, "Avoid to Fall, Tap to Jump");
    EXPECT_GE(prompt, 337) << log_;
    EXPECT_LE(prompt, 341) << log_;
    const std::size_t awesome = log_.find("\"AWESOME!\"");
    ASSERT_NE(awesome, std::string::npos) << log_;
    const std::size_t death = log_.find("run: life lost");
    EXPECT_TRUE(death == std::string::npos || death > awesome)
        << "lost during the tutorial:\n"
        << log_.substr(death == std::string::npos ? 0 : death, 120);
}

INSTANTIATE_TEST_SUITE_P(Paces, TutorialGaps,
                         ::testing::Values(Pace{1, 0.25}, Pace{2, 0.25}, Pace{5, 0.25},
                                           Pace{12, 0.25}, Pace{42, 0.25}, Pace{1, 0.3},
                                           Pace{4, 0.3}, Pace{9, 0.3}, Pace{3, 0.4}, Pace{6, 0.4},
                                           Pace{12, 0.4}, Pace{2, 0.5}, Pace{5, 0.5},
                                           Pace{10, 0.5}),
                         paceName);

}  // namespace
