/*
 * Checks that eventLine writes an input event as the script command that parseScript can read
 * again, which replaying a recording depends on. Each case pairs an event with its exact text. The
 * test puts a time in front before parsing, because eventLine gives the command alone.
 */
#include "app/scenario/recorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/scenario/script.h"

namespace {

using Type = engine::InputEvent::Type;

engine::InputEvent event(Type type) {
    engine::InputEvent e;
    e.type = type;
    return e;
}

// Every kind of event becomes a script line that the parser takes back.
TEST(Recorder, EventLinesAreScriptCommands) {
    struct Case {
        engine::InputEvent e;
        const char* line;
    };
    std::vector<Case> cases;
    // An action from the script source is written as a bare "press", because the default action
    // and source are left out. Once a source has to be named, the action is written as well, as in
    // "press MainAction controller" below.
    auto press = event(Type::Action);
    press.pressed = true;
    press.source = engine::kSourceScript;
    cases.push_back({press, "press"});
    auto back = event(Type::Action);
    back.action = engine::Action::Back;
    back.source = engine::kSourceKeyPrimary;
    cases.push_back({back, "release Back key"});
    auto pad = event(Type::Action);
    pad.pressed = true;
    pad.source = engine::kSourceController;
    cases.push_back({pad, "press MainAction controller"});
    auto down = event(Type::PointerDown);
    down.x = 640.25f;
    down.y = 10;
    cases.push_back({down, "pointer 640.25 10 down"});
    auto finger = event(Type::PointerMove);
    // Only a pointer other than the default one is written, as the last word of the line.
    finger.pointer = 3;
    finger.x = 1;
    finger.y = 2;
    cases.push_back({finger, "pointer 1 2 move 3"});
    auto wheel = event(Type::Wheel);
    // The vertical amount comes first in the line and the horizontal one second, hence "wheel -2
    // 0".
    wheel.y = -2;
    cases.push_back({wheel, "wheel -2 0"});
    auto text = event(Type::Text);
    // One space separates the command from its text and the second belongs to the text, so the
    // expected line has two in a row.
    text.setText(" Hoof # 1");
    cases.push_back({text, "text  Hoof # 1"});
    auto key = event(Type::Key);
    key.key = SDLK_BACKSPACE;
    key.pressed = true;
    cases.push_back({key, "key Backspace down"});

    for (const auto& c : cases) {
        const std::string line = app::Recorder::eventLine(c.e);
        EXPECT_EQ(line, c.line);
        app::Script script;
        app::ScriptError error;
        EXPECT_TRUE(app::parseScript("1 " + line, script, error)) << line << ": " << error.message;
    }
    // The typed text keeps its leading space through the parser.
    app::Script script;
    app::ScriptError error;
    ASSERT_TRUE(app::parseScript("1 text  Hoof # 1", script, error));
    EXPECT_EQ(script.commands[0].rest, " Hoof # 1");
}

}  // namespace
