// Game-controller buttons in recordings: the device's button events become `button` lines, the
// runner feeds them back as the same events, and a recorded run replays to the same end.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenario/controller_buttons.h"
#include "app/scenario/recorder.h"
#include "app/scenario/script.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/app/support/headless_game_run.h"

namespace {

SDL_Event buttonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    ev.cbutton.button = static_cast<Uint8>(button);
    return ev;
}

// What the input system records for a controller's buttons, from the device or from the line
// its recording wrote: the same events, and the game's key listeners see the same codes.
TEST(ControllerRecording, EveryButtonRoundTripsThroughItsScriptLine) {
    const std::vector<SDL_GameControllerButton> buttons = {SDL_CONTROLLER_BUTTON_A,
                                                           SDL_CONTROLLER_BUTTON_B,
                                                           SDL_CONTROLLER_BUTTON_X,
                                                           SDL_CONTROLLER_BUTTON_Y,
                                                           SDL_CONTROLLER_BUTTON_START,
                                                           SDL_CONTROLLER_BUTTON_BACK,
                                                           SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                           SDL_CONTROLLER_BUTTON_DPAD_UP};
    engine::World device;
    auto& fromDevice = device.addSystem<engine::Input>(device);
    engine::World replay;
    auto& fromScript = replay.addSystem<engine::Input>(replay);
    std::vector<std::int32_t> deviceKeys, scriptKeys;
    fromDevice.addKeyListener([&](std::int32_t k, bool) { deviceKeys.push_back(k); });
    fromScript.addKeyListener([&](std::int32_t k, bool) { scriptKeys.push_back(k); });
    fromDevice.setRecording(true);
    fromScript.setRecording(true);

    for (const SDL_GameControllerButton b : buttons) {
        for (const bool down : {true, false}) {
            ASSERT_TRUE(fromDevice.handleSdlEvent(buttonEvent(b, down)));
            const std::string line = app::Recorder::eventLine(fromDevice.recorded().back());
            ASSERT_FALSE(line.empty()) << SDL_GameControllerGetStringForButton(b);
            app::Script script;
            app::ScriptError error;
            ASSERT_TRUE(app::parseScript("1 " + line, script, error)) << line << error.message;
            // The runner's `button` command (A, B and Start come back through press/release).
            const app::ScriptCommand& c = script.commands[0];
            if (c.name == "button") {
                auto e = app::controllerButtonEvent(c.args[0], c.args[1] == "down");
                ASSERT_TRUE(e) << line;
                fromScript.process(*e);
            } else {
                auto e = app::controllerButtonEvent(SDL_GameControllerGetStringForButton(b), down);
                ASSERT_TRUE(e);
                EXPECT_EQ(line, std::string(down ? "press " : "release ") +
                                    (b == SDL_CONTROLLER_BUTTON_A   ? "MainAction"
                                     : b == SDL_CONTROLLER_BUTTON_B ? "Back"
                                                                    : "Pause") +
                                    " controller");
                fromScript.process(*e);
            }
            EXPECT_EQ(fromScript.recorded().back(), fromDevice.recorded().back()) << line;
        }
    }
    EXPECT_EQ(app::Recorder::eventLine(fromDevice.recorded()[4]), "button x down");
    EXPECT_EQ(scriptKeys, deviceKeys);
    EXPECT_EQ(deviceKeys.size(), 10u);  // X, Y, Back, the shoulder and the pad's up, each twice
}

TEST(ControllerRecording, BadButtonLinesAreScriptErrors) {
    for (const char* line : {"1 button", "1 button x", "1 button z down", "1 button x pressed",
                             "1 button x down now"}) {
        app::Script script;
        app::ScriptError error;
        EXPECT_FALSE(app::parseScript(line, script, error)) << line;
    }
    app::Script script;
    app::ScriptError error;
    EXPECT_TRUE(app::parseScript("1 button rightshoulder up", script, error)) << error.message;
}

// The real game: a run whose controller fires (X), special-fires (Y) and jumps (A) is recorded,
// and the recording replays to the same dump (the run is under way 8 s after play: the booster
// offer's bar comes first).
TEST(ControllerRecording, ARecordedRunWithControllerButtonsReplaysTheSame) {
    zoo_test::HeadlessGameRun first("controller_record");
    zoo_test::HeadlessGameRun again("controller_replay");
    const std::string script =
        "0 set-string PlayerData "
        "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12,\"Berries\":3000}\n"
        "0 set-int IsPlayerNameSet 1\n"
        "0 set-string PlayerName Zoe\n"
        "8 click PlayButton\n"
        "16 expect status GameInProgress\n"
        "16 button y down\n"
        "16.1 button y up\n"
        "17 button x down\n"
        "17.1 button x up\n"
        "17.5 button a down\n"
        "17.7 button a up\n"
        "19 quit\n";
    ASSERT_EQ(first.run(script, "--seed 3 --dump end.json --record rec.txt"), 0) << first.log();
    const std::string recorded = first.readFile(first.dir() / "rec.txt");
    for (const char* line : {"button y down", "button y up", "button x down", "button x up",
                             "press MainAction controller", "release MainAction controller"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;
    const auto end = first.dump("end.json");
    EXPECT_EQ(end["store"]["SpecialFireCountDB"], 4) << "Y special-fired once";

    ASSERT_EQ(again.run(recorded, "--seed 3 --dump end.json"), 0) << again.log();
    // Compared as a flag: a failure message diffing two large dumps would be unreadable.
    const bool same =
        first.readFile(first.dir() / "end.json") == again.readFile(again.dir() / "end.json");
    EXPECT_TRUE(same) << "the replay's dump differs: compare " << first.dir() << " and "
                      << again.dir();
    first.finish(HasFailure());
    again.finish(HasFailure());
}

}  // namespace
