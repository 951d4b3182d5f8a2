// The Hooflings' state machine in the real scene: the poses follow the character's parameters,
// a flight shows the fly pose throughout, a pause stops the clock and a resume runs it again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "game/assets.h"
#include "game/world/hoofling_look.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;
using HooflingLook = ::testing::Test;

// Cuts the path and character number off the current sprite's name, so the tests can compare short
// names such as "jump". A sprite with any other prefix comes back whole, which makes a wrong
// character show up in the failure message.
std::string pose(const engine::Animator& a) {
    const std::string_view s = a.currentSprite();
    const std::string prefix = "characters/hoofling_00_";
    return s.substr(0, prefix.size()) == prefix ? std::string(s.substr(prefix.size()))
                                                : std::string(s);
}

TEST_F(HooflingLook, EveryPoseOfEveryHooflingIsAListedSprite) {
    // Parsing with exceptions off turns a missing or malformed manifest into a discarded value,
    // which the assertion below reports instead of a throw.
    std::ifstream in(assetsDir() / "art" / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(manifest.is_discarded());
    std::set<std::string> sprites;
    for (const auto& s : manifest["sprites"])
        sprites.insert(s.value("name", ""));
    const HooflingLooks looks = HooflingLooks::load();
    ASSERT_TRUE(looks);
    // Eleven characters, numbered in two digits: 9 gives "hoofling_09" and 10 gives "hoofling_10".
    for (int i = 0; i <= 10; ++i) {
        const std::string prefix =
            std::string("characters/hoofling_") + (i < 10 ? "0" : "") + std::to_string(i);
        auto controller = looks.controllerFor(prefix);
        ASSERT_NE(controller, nullptr);
        for (const char* p : {"Grounded", "Jumping", "isFly", "isDash"})
            EXPECT_GE(controller->parameterIndex(p), 0) << p;
        for (const engine::AnimatorState& s : controller->states()) {
            // An empty clip would let the loop over its frames pass without checking anything, so
            // it has to stop the test here.
            ASSERT_FALSE(s.clip.frames.empty()) << s.name;
            for (const std::string& f : s.clip.frames)
                EXPECT_TRUE(sprites.count(f)) << f << " of " << s.name;
        }
    }
}

// Three ways to have no looks: JSON that parses but lists no states, a path that does not exist,
// and a default-made object. The last must hand out a null controller.
TEST_F(HooflingLook, ABrokenFileLeavesTheHooflingsStill) {
    EXPECT_FALSE(HooflingLooks::fromText("{\"states\": []}", "broken.json"));
    EXPECT_FALSE(HooflingLooks::load("/nonexistent/hoofling_animator.json"));
    EXPECT_EQ(HooflingLooks{}.controllerFor("characters/hoofling_00"), nullptr);
}

TEST_F(HooflingLook, RunsJumpsFallsAndLands) {
    testing::GameWorld game("look-jump");
    Jumper& j = startRun(game);
    engine::Animator* a = j.animator();
    ASSERT_NE(a, nullptr) << "the Hoofling has its state machine";
    EXPECT_EQ(a->currentStateName(), "Run");
    std::set<std::string> runPoses;
    // Sampled after every frame, because a single look would see only one of the two steps. The
    // run clip has to show both within these 12 frames.
    for (int i = 0; i < 12; ++i) {
        game.frames(1);
        runPoses.insert(pose(*a));
    }
    EXPECT_EQ(runPoses, (std::set<std::string>{"run_1", "run_2"})) << "the run has its two steps";

    j.MainActionStart();
    game.frames(2);
    EXPECT_EQ(pose(*a), "jump");
    game.run(0.2);
    EXPECT_EQ(a->currentStateName(), "Rise");
    // This press has to come while the first jump is still rising, or it would start a new jump
    // from the ground.
    j.MainActionStart();  // the double jump
    game.frames(2);
    EXPECT_EQ(pose(*a), "double_jump");
    game.run(0.6);
    EXPECT_EQ(pose(*a), "fall");
    game.run(2);
    // Checked first, so that a wrong state on the next line cannot be put down to a jump that has
    // not ended yet.
    ASSERT_TRUE(j.grounded());
    EXPECT_EQ(a->currentStateName(), "Run") << "landed";
}

TEST_F(HooflingLook, TheWholeFlightShowsTheFlyPose) {
    testing::GameWorld game("look-fly");
    Jumper& j = startRun(game);
    // Fixes the length of the flight at 2 + 4 + 2 = 8 s. The loop below runs 77 tenths, 7.7 s, and
    // so ends shortly before the landing. Its presses fall at 1.5, 3, 4.5, 6 and 7.5 s, which puts
    // the first in the climb and the last in the descent.
    Constants::Instance().flyTimer = 4;
    engine::Animator& a = *j.animator();
    j.TriggerEnter(contact(game, "Fly"));
    // Climb 2 s, fly 4 s, descend 2 s; presses change lanes on the way.
    for (int tenth = 1; tenth < 78; ++tenth) {
        if (tenth % 15 == 0) j.MainActionStart();
        game.run(0.1);
        ASSERT_TRUE(j.IsFlying);
        ASSERT_EQ(pose(a), "fly") << "at " << tenth / 10.0 << " s";
    }
    game.run(2);
    EXPECT_FALSE(j.IsFlying);
    EXPECT_EQ(a.currentStateName(), "Run") << "back on the ground";
    EXPECT_NE(j.flyEffect->getComponent<engine::Animator>(), nullptr) << "the wings flap";
}

TEST_F(HooflingLook, ADashEndsWithItsClip) {
    testing::GameWorld game("look-dash");
    Jumper& j = startRun(game);
    engine::Animator& a = *j.animator();
    a.setBool("isDash", true);  // as a scene binding would
    game.frames(2);
    EXPECT_EQ(pose(a), "dash");
    // Longer than the dash clip. The flag is never cleared by the test itself, so both checks
    // below depend on the end of the clip doing it.
    game.run(0.6);
    EXPECT_FALSE(a.getBool("isDash")) << "the clip's end clears it (DisableAnimator)";
    EXPECT_EQ(a.currentStateName(), "Run");
}

TEST_F(HooflingLook, PauseStopsTheClockAndResumeRunsItAgain) {
    testing::GameWorld game("look-pause");
    Jumper& j = startRun(game);
    engine::Animator& a = *j.animator();
    LevelManager& lm = *LevelManager::Instance;
    lm.tutorialStep = 9;
    j.TriggerEnter(contact(game, "TutorialCollider"));  // pauses the character's animation
    // Read after the contact, so it is the clock's value at the pause.
    const float stopped = a.normalizedTime();
    const std::string frame = pose(a);
    game.run(1);
    // The pose alone could match by chance after whole cycles of the run, so the clock is compared
    // too.
    EXPECT_FLOAT_EQ(a.normalizedTime(), stopped);
    EXPECT_EQ(pose(a), frame);
    j.ShouldPauseAnimation(false);
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        game.frames(1);
        seen.insert(pose(a));
    }
    // The clock goes on from where it stopped; a restart from zero could fall short of the old
    // value.
    EXPECT_GT(a.normalizedTime(), stopped);
    EXPECT_EQ(seen.size(), 2u) << "running again";
}

}  // namespace
}  // namespace zoomaloo
