/*
 * Checks that JSON text becomes an animator controller, and that bad text becomes an error message
 * instead. The parser returns a load result that tests as true when it holds a controller and
 * otherwise carries the error. One shared JSON sample is checked field by field, then played by a
 * real Animator in a World stepped by a HeadlessDriver, and finally written to disk to exercise
 * the file loader. A table of broken inputs covers the failure side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_json.h"
#include "engine/core/headless_driver.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// The tests address parts of this sample by position, so the order of its lists matters: state 0
// is Run, state 1 is Boom, and transition 0 is the one from any state. Run refers to a shared clip
// by name, while Boom defines its clip inline, so both forms are covered.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "anim", "type": "int", "default": 1},
    {"name": "speed", "type": "float", "default": 0.5},
    {"name": "explosion", "type": "trigger"}
  ],
  "clips": [
    {"name": "run", "frames": ["run_0", "run_1"], "frameRate": 8, "loop": true,
     "events": [{"time": 0.2, "function": "PlayHorseSound", "string": "gallop", "int": 2}]}
  ],
  "states": [
    {"name": "Run", "clip": "run"},
    {"name": "Boom", "clip": {"frames": ["b0", "b1", "b2"], "frameRate": 12, "loop": false},
     "speed": 2}
  ],
  "defaultState": "Run",
  "transitions": [
    {"from": "any", "to": "Boom", "conditions": [{"parameter": "explosion", "mode": "if"}]},
    {"from": "Boom", "to": "Run", "hasExitTime": true, "exitTime": 1, "duration": 0.1},
    {"from": "Run", "to": "Boom",
     "conditions": [{"parameter": "anim", "mode": "greater", "threshold": 3},
                    {"parameter": "Grounded", "mode": "ifNot"}]}
  ]
})";

TEST(AnimatorControllerJson, ReadsEveryPart) {
    AnimatorControllerLoad load = parseAnimatorController(kController);
    ASSERT_TRUE(load) << load.error;
    const AnimatorController& c = *load.controller;
    // The sizes are asserted fatally before indexing, because reading past the end of a vector is
    // undefined.
    ASSERT_EQ(c.parameters().size(), 4u);
    EXPECT_TRUE(c.parameters()[0].defaultBool);
    EXPECT_EQ(c.parameters()[1].defaultInt, 1);
    EXPECT_FLOAT_EQ(c.parameters()[2].defaultFloat, 0.5f);
    EXPECT_EQ(c.parameters()[3].type, AnimatorParameterType::Trigger);
    ASSERT_EQ(c.states().size(), 2u);
    const AnimationClip& run = c.states()[0].clip;
    EXPECT_EQ(run.frames.size(), 2u);
    EXPECT_FLOAT_EQ(run.frameRate, 8);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].function, "PlayHorseSound");
    EXPECT_EQ(run.events[0].stringParameter, "gallop");
    EXPECT_EQ(run.events[0].intParameter, 2);
    EXPECT_FALSE(c.states()[1].clip.loop);
    // The inline clip has no name in the JSON and takes that of its state.
    EXPECT_EQ(c.states()[1].clip.name, "Boom");
    EXPECT_FLOAT_EQ(c.states()[1].speed, 2);
    // The default state is given by name in the JSON and comes out as an index into the states.
    EXPECT_EQ(c.defaultState(), 0);
    ASSERT_EQ(c.transitions().size(), 3u);
    EXPECT_EQ(c.transitions()[0].from, AnimatorTransition::kAnyState);
    EXPECT_TRUE(c.transitions()[1].hasExitTime);
    ASSERT_EQ(c.transitions()[2].conditions.size(), 2u);
    EXPECT_EQ(c.transitions()[2].conditions[0].mode, AnimatorCondition::Mode::Greater);
    EXPECT_FLOAT_EQ(c.transitions()[2].conditions[0].threshold, 3);
    EXPECT_EQ(c.transitions()[2].conditions[1].mode, AnimatorCondition::Mode::IfNot);
}

TEST(AnimatorControllerJson, LoadedControllerDrivesAnAnimator) {
    AnimatorControllerLoad load = parseAnimatorController(kController);
    ASSERT_TRUE(load) << load.error;
    World world;
    world.addSystem<AnimationSystem>();
    Animator& a = world.createObject("Obstacle").addComponent<Animator>(load.controller);
    HeadlessDriver driver(world, 1.0f / 12.0f);
    EXPECT_EQ(a.currentSprite(), "run_0");
    EXPECT_TRUE(a.getBool("Grounded"));  // defaults from the data
    // With Grounded true and anim at 1, the Run to Boom conditions both fail, so the trigger is
    // the only way into Boom.
    a.setTrigger("explosion");
    driver.step();
    EXPECT_EQ(a.currentStateName(), "Boom");
    // Boom lasts 3/12 = 0.25 s, or 0.125 s at speed 2. Two steps of 1/12 s cover about 0.167 s,
    // enough to reach exit time 1 and return to Run.
    driver.runFrames(2);  // three frames at 12 fps, played at speed 2
    EXPECT_EQ(a.currentStateName(), "Run");
}

// Each row pairs a broken input with a fragment its message must contain, so the wording around
// the fragment may change freely. Where the fault sits in a list, the fragment can be an indexed
// path such as transitions[0].conditions[0].
TEST(AnimatorControllerJson, BadDataIsAnErrorWithItsPlace) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1, 2]", "root"},
        {R"({"states": []})", "no state"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "unknown clip \"missing\""},
        {R"({"parameters": [{"name": "x", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0]"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "unknown state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
            "conditions": [{"parameter": "nope"}]}]})",
         "transitions[0].conditions[0]"},
        {R"({"parameters": [{"name": "x", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x",
            "mode": "sometimes"}]}]})",
         "unknown mode"},
        {R"({"states": [{"name": "A", "clip": {"frames": [1, 2]}}]})", "sprite names"},
        {R"({"states": [{"name": "A", "clip": {"frameRate": 0}}]})", "frameRate"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "\"speed\" is not a number"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
    };
    for (const Case& c : cases) {
        AnimatorControllerLoad load = parseAnimatorController(c.text, "test.json");
        EXPECT_FALSE(load) << c.text;
        EXPECT_NE(load.error.find(c.mentions), std::string::npos) << load.error;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the source name passed in.
        EXPECT_EQ(load.error.rfind("test.json", 0), 0u) << load.error;
    }
}

TEST(AnimatorControllerJson, LoadsFilesAndReportsMissingOnes) {
    const auto path = std::filesystem::temp_directory_path() / "zoo_anim_controller_test.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before the loader
        // opens the file.
        std::ofstream out(path);
        out << kController;
    }
    AnimatorControllerLoad load = loadAnimatorController(path);
    EXPECT_TRUE(load) << load.error;
    std::filesystem::remove(path);
    // The same path loaded a moment ago, so its removal is what makes this call fail.
    AnimatorControllerLoad missing = loadAnimatorController(path);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot be opened"), std::string::npos);
}

}  // namespace
