// The tutorial's gap lesson with the real binary, headless: the floor stays closed past the
// checkpoint, the world stops on closed ground with the lesson's gap just ahead and shows
// "Avoid to Fall, Tap to Jump", and the jump asked for clears it. A player who taps along at a
// relaxed pace as well as a quick one reaches "AWESOME!" without losing the Hoofling.

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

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

// A player who taps only when told: the lessons before at a relaxed pace, then nothing until the
// world has stood at the gap lesson for a while, then one single tap.
std::string oneTapScript() {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "6 click PlayButton\n";
    for (double t = 7; t < 60; t += 0.5)
        s << t << " tap\n";
    s << "19 click FireButton\n22.4 click RightHand\n22.6 click Confirm\n"
         "72 dump lesson.json\n72.5 tap\n80 quit\n";
    return s.str();
}

// Every entry of a dump's object map, one object or a list of objects of the same name.
std::vector<nlohmann::ordered_json> objectsNamed(const nlohmann::ordered_json& dump,
                                                 const std::string& name) {
    const auto& o = dump["objects"][name];
    if (o.is_array()) return {o.begin(), o.end()};
    return {o};
}

class TutorialGapOneTap : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }
    zoo_test::HeadlessGameRun game_{"tutorial_gap_one_tap_" + std::to_string(GetParam())};
};

TEST_P(TutorialGapOneTap, ClearsTheLessonsGap) {
    ASSERT_EQ(game_.run(oneTapScript(), "--seed " + std::to_string(GetParam())), 0) << game_.log();
    const std::string& log_ = game_.log();
    const nlohmann::ordered_json lesson = game_.dump("lesson.json");
    const auto& lm = lesson["objects"]["LevelManager"]["components"]["LevelManager"];
    ASSERT_EQ(lm["tutorialStep"], 9) << "the world waits at the gap lesson";
    EXPECT_EQ(lm["Speed"], 0);
    // The Hoofling's place, and the ground pieces' edges (12 units wide).
    float hoofling = 0;
    bool found = false;
    for (const auto& [name, entry] : lesson["objects"].items()) {
        for (const auto& o : entry.is_array() ? entry : nlohmann::ordered_json::array({entry}))
            if (o["active"] == true && o["components"].contains("Jumper")) {
                hoofling = o["position"][0];
                found = true;
            }
    }
    ASSERT_TRUE(found);
    std::vector<float> lefts;
    for (const auto& piece : objectsNamed(lesson, "BaseGround"))
        if (piece["active"] == true) lefts.push_back(piece["position"][0].get<float>() - 6);
    std::sort(lefts.begin(), lefts.end());
    // The first hole after the piece the Hoofling stands on.
    float nearEdge = 1e9f, width = 0;
    for (std::size_t i = 1; i < lefts.size(); ++i) {
        const float hole = lefts[i] - (lefts[i - 1] + 12);
        if (hole > 1 && lefts[i - 1] + 12 > hoofling) {
            nearEdge = lefts[i - 1] + 12;
            width = hole;
            break;
        }
    }
    EXPECT_GT(nearEdge - hoofling, 0.5f) << "on closed ground";
    EXPECT_LT(nearEdge - hoofling, 4) << "with the gap just ahead";
    EXPECT_GE(width, 5);
    EXPECT_LE(width, 6);

    const std::size_t awesome = log_.find("\"AWESOME!\"");
    ASSERT_NE(awesome, std::string::npos) << log_;
    const std::size_t death = log_.find("run: life lost");
    EXPECT_TRUE(death == std::string::npos || death > awesome) << log_;
}

INSTANTIATE_TEST_SUITE_P(Paces, TutorialGaps,
                         ::testing::Values(Pace{1, 0.25}, Pace{2, 0.25}, Pace{5, 0.25},
                                           Pace{12, 0.25}, Pace{42, 0.25}, Pace{1, 0.3},
                                           Pace{4, 0.3}, Pace{9, 0.3}, Pace{3, 0.4}, Pace{6, 0.4},
                                           Pace{12, 0.4}, Pace{2, 0.5}, Pace{5, 0.5},
                                           Pace{10, 0.5}),
                         paceName);

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialGapOneTap, ::testing::Values(1, 7, 12));

}  // namespace
