/*
 * Plays a parsed script by turning each due command into input, a change to the world or the
 * store, or a check. Before a frame, beforeFrame() releases earlier taps and then hands the due
 * commands to apply(), moving next_ forward through the time-sorted list. Store edits at time 0
 * can be applied earlier by applyStartupStoreEdits(), which notes their indices so that they are
 * not applied twice. A failure leaves its message and exit code behind and ends the run through
 * the returned Outcome. Arguments are read by index without further tests, because parseScript()
 * has already checked their number and form.
 */
#include "app/scenario/scenario_runner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "app/scenario/clock_commands.h"
#include "app/scenario/controller_buttons.h"
#include "app/scenario/dump.h"
#include "app/scenario/expect_checks.h"
#include "app/scenario/field_writer.h"
#include "app/scenario/operations.h"
#include "app/scenario/recorder.h"
#include "app/scenario/script_words.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/json_inspector.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"

namespace app {

namespace {

engine::Action actionOf(const ScriptCommand& c) {
    // No argument means MainAction. Any word but the first two becomes Pause, which relies on
    // checkAction() refusing unknown ones.
    if (c.args.empty() || c.args[0] == "MainAction") return engine::Action::MainAction;
    return c.args[0] == "Back" ? engine::Action::Back : engine::Action::Pause;
}

std::uint8_t sourceOf(const ScriptCommand& c) {
    // The source is the second word, so it can only follow an action: "press Back" counts as
    // scripted, "press Back key" as the primary key.
    if (c.args.size() < 2) return engine::kSourceScript;
    const std::string& s = c.args[1];
    if (s == "key") return engine::kSourceKeyPrimary;
    if (s == "key2") return engine::kSourceKeyAlternate;
    if (s == "controller") return engine::kSourceController;
    if (s == "pointer") return engine::kSourcePointer;
    return engine::kSourceScript;
}

void sendAction(engine::Input& input, engine::Action action, std::uint8_t source, bool pressed) {
    // inject() takes no source, so any other source needs an event built by hand to carry it.
    if (source == engine::kSourceScript) {
        input.inject(action, pressed);
        return;
    }
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Action;
    e.action = action;
    e.pressed = pressed;
    e.source = source;
    input.process(e);
}

float toFloat(const std::string& s) {
    float v = 0;
    // from_chars does not depend on the locale, so "0.5" reads the same everywhere. Text it cannot
    // read leaves v at 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// SDL's key names ("Space", "Left Shift" written Left_Shift, "a"). Zero when unknown.
SDL_Keycode keyFromName(std::string name) {
    // Undoes the underscores that the recorder puts into names, so "Left_Shift" becomes the "Left
    // Shift" SDL knows.
    for (char& c : name)
        if (c == '_') c = ' ';
    if (name.size() == 1) {
        const auto ch = static_cast<unsigned char>(name[0]);
        // SDL's letter key codes are the lowercase characters, so "A" and "a" both give 97.
        return static_cast<SDL_Keycode>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) return SDLK_UNKNOWN;
    // Without a video subsystem SDL has no keymap: map the keys that have a character here.
    switch (sc) {
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        case SDL_SCANCODE_DELETE:
            return SDLK_DELETE;
        default:
            // Keys without a character have a code made from their scancode, so "Left Shift" gives
            // SDLK_LSHIFT.
            return SDL_SCANCODE_TO_KEYCODE(sc);
    }
}

std::string settingText(const engine::Settings& s, const std::string& key) {
    const auto type = s.typeOf(key);
    // An absent key yields this text, which lets an expect on the store test that a key does not
    // exist.
    if (!type) return "(missing)";
    switch (*type) {
        case engine::SettingType::Int:
            return std::to_string(s.getInt(key));
        case engine::SettingType::Float:
            // The check compares text, so a stored 0.5 matches "0.5" but not "0.50".
            return formatNumber(s.getFloat(key));
        case engine::SettingType::String:
            return s.getString(key);
    }
    return {};
}

}  // namespace

ScenarioRunner::ScenarioRunner(Script script) : script_(std::move(script)) {
    taps_.reserve(8);
}

// Decides which commands may run before the scene exists. A name added here also needs a branch in
// applyStoreEdit(), which otherwise does nothing for it.
bool ScenarioRunner::isStoreEdit(const ScriptCommand& c) {
    return c.name == "set-int" || c.name == "set-float" || c.name == "set-string" ||
           c.name == "delete";
}

void ScenarioRunner::applyStoreEdit(const ScriptCommand& c, engine::Settings& s) {
    if (c.name == "set-int") {
        std::int32_t v = 0;
        std::from_chars(c.args[1].data(), c.args[1].data() + c.args[1].size(), v);
        s.setInt(c.args[0], v);
    } else if (c.name == "set-float") {
        s.setFloat(c.args[0], toFloat(c.args[1]));
    } else if (c.name == "set-string") {
        // The value comes from rest, not from args, so its spaces survive: "set-string name Ann
        // Lee" stores "Ann Lee" under name.
        s.setString(c.args[0], c.rest);
    } else if (c.name == "delete") {
        s.deleteKey(c.args[0]);
    }
}

std::string ScenarioRunner::commandText(const ScriptCommand& c) {
    std::string text = c.name;
    // Words are quoted as the parser reads them back; a raw check value stays raw.
    const bool rawLast = c.name == "expect" && !c.args.empty() && c.args[0] == "field";
    for (std::size_t i = 0; i < c.args.size(); ++i)
        text += " " + (rawLast && i + 1 == c.args.size() ? escapeRawValue(c.args[i])
                                                         : quoteWord(c.args[i]));
    // The parser takes the remainder of a set-string line as it stands, so the value must not be
    // quoted.
    if (c.name == "set-string") text += " " + c.rest;
    return text;
}

void ScenarioRunner::applyStartupStoreEdits(engine::Settings& settings) {
    // Edits at time 0 go in before the scene exists; the other time-0 commands wait for the
    // first frame.
    for (std::size_t i = next_; i < script_.commands.size(); ++i) {
        const ScriptCommand& c = script_.commands[i];
        // Commands are sorted by time, so the first later one ends the search.
        if (c.time > 0) break;
        if (isStoreEdit(c)) {
            applyStoreEdit(c, settings);
            // next_ stays where it is, because other time-0 commands may stand between the edits.
            // The index tells beforeFrame() which ones are already done.
            appliedAtStart_.push_back(i);
        }
    }
}

double ScenarioRunner::lastTime() const {
    // The list is sorted, so its last command has the latest time.
    return script_.commands.empty() ? 0.0 : script_.commands.back().time;
}

ScenarioRunner::Outcome ScenarioRunner::fail(const ScriptCommand& c, const std::string& message,
                                             int code) {
    error_ = "script line " + std::to_string(c.line) + " (" + c.name + " at " +
             formatNumber(c.time) + " s): " + message;
    exitCode_ = code;
    return Outcome::Failed;
}

ScenarioRunner::Outcome ScenarioRunner::beforeFrame(const Context& ctx) {
    // Releasing before anything new is applied keeps a tap down for one frame, and lets a new tap
    // of the same action press again in this call.
    for (const Tap& t : taps_)
        sendAction(*ctx.input, t.action, t.source, false);
    taps_.clear();

    const double now = ctx.world->time().unscaledTime();
    // Half a frame of slack runs a command at the frame start nearest to its time and absorbs
    // rounding. With a step of 0.02, a frame starting at 1.00 takes commands up to 1.01, so one at
    // 1.005 runs now and not a frame later.
    const double due = now + 0.5 * ctx.frameStep;
    while (next_ < script_.commands.size() && script_.commands[next_].time <= due) {
        // Moves on before applying, so a command that fails or quits is not run again by a later
        // call.
        const std::size_t index = next_++;
        const ScriptCommand& c = script_.commands[index];
        const bool early = std::find(appliedAtStart_.begin(), appliedAtStart_.end(), index) !=
                           appliedAtStart_.end();
        // The store already holds this edit, and applying it again could overwrite what the game
        // has stored since. It still has to reach the recording.
        if (early) {
            if (ctx.recorder) ctx.recorder->addCommand(commandText(c));
            continue;
        }
        const Outcome o = apply(c, ctx);
        // Comes before the return, so input recorded up to a quit or a failure is picked up too.
        if (ctx.recorder) ctx.recorder->absorbInput();
        if (o != Outcome::Running) return o;
    }
    return Outcome::Running;
}

ScenarioRunner::Outcome ScenarioRunner::apply(const ScriptCommand& c, const Context& ctx) {
    engine::World& world = *ctx.world;
    engine::Input& input = *ctx.input;
    // Used for commands that are not input, and only once they have succeeded. Input commands
    // reach the recorder as events through absorbInput(); recording them here as well would replay
    // them twice.
    const auto record = [&] {
        if (ctx.recorder) ctx.recorder->addCommand(commandText(c));
    };

    if (c.name == "press" || c.name == "release") {
        sendAction(input, actionOf(c), sourceOf(c), c.name == "press");
    } else if (c.name == "tap") {
        sendAction(input, actionOf(c), sourceOf(c), true);
        // The release follows at the next beforeFrame(), and pending() stays true until then.
        taps_.push_back({actionOf(c), sourceOf(c)});
    } else if (c.name == "click") {
        if (std::string e = clickButton(world, c.args[0]); !e.empty()) return fail(c, e);
        record();
    } else if (c.name == "call") {
        // "call Shop Buy 3" has Shop as target, Buy as operation and one argument, "3". The
        // parser's minimum of two words keeps begin() + 2 in range.
        const std::vector<std::string> args(c.args.begin() + 2, c.args.end());
        if (std::string e = callOperation(world, c.args[0], c.args[1], args); !e.empty())
            return fail(c, e);
        record();
    } else if (c.name == "set-field") {
        if (std::string e = setField(world, c.args[0], c.args[1], c.args[2], c.args[3]); !e.empty())
            return fail(c, e);
        record();
    } else if (isStoreEdit(c)) {
        applyStoreEdit(c, *ctx.settings);
        record();
    } else if (c.name == "clock") {
        if (std::string e = applyClockCommand(world, c); !e.empty()) return fail(c, e);
        record();
    } else if (c.name == "dump") {
        // The first word is the output path and the rest name objects. A dump changes nothing in
        // the run, so it is not recorded.
        const std::vector<std::string> objects(c.args.begin() + 1, c.args.end());
        std::string error;
        if (!writeDump(makeDump(world, *ctx.settings, objects), c.args[0], error))
            return fail(c, error);
    } else if (c.name == "screenshot") {
        // Without a callback the command fails with exit code 2 instead of being skipped.
        const std::string e = ctx.screenshot ? ctx.screenshot(c.args[0]) : "no renderer";
        if (!e.empty()) return fail(c, e);
    } else if (c.name == "quit") {
        // Commands after this one are not applied, even if they are due in the same frame. The
        // recorder's own quit line comes from finish().
        return Outcome::Quit;
    } else if (c.name == "pointer") {
        const float x = toFloat(c.args[0]), y = toFloat(c.args[1]);
        const int pointer = c.args.size() > 3 ? std::stoi(c.args[3]) : 0;
        // injectPointer() is given only a position and a down flag, so moves and pointers other
        // than 0 are sent as full events.
        if (pointer == 0 && c.args[2] != "move") {
            input.injectPointer(x, y, c.args[2] == "down");
        } else {
            engine::InputEvent e;
            e.type = c.args[2] == "down" ? engine::InputEvent::Type::PointerDown
                     : c.args[2] == "up" ? engine::InputEvent::Type::PointerUp
                                         : engine::InputEvent::Type::PointerMove;
            e.pointer = pointer;
            e.x = x;
            e.y = y;
            input.process(e);
        }
    } else if (c.name == "key") {
        const SDL_Keycode key = keyFromName(c.args[0]);
        // Key names are looked up only now, since checkKey() tests just the word count and down or
        // up.
        if (key == SDLK_UNKNOWN) return fail(c, "unknown key '" + c.args[0] + "'");
        input.injectKey(key, c.args[1] == "down");
    } else if (c.name == "button") {
        // Checked when the script was read: the name is a controller button.
        if (auto e = controllerButtonEvent(c.args[0], c.args[1] == "down")) input.process(*e);
    } else if (c.name == "focus") {
        world.sendApplicationFocus(c.args[0] == "true");
        record();
    } else if (c.name == "wheel") {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Wheel;
        // The first word is the vertical amount: "wheel -1 2" gives y = -1 and x = 2.
        e.y = toFloat(c.args[0]);
        e.x = c.args.size() > 1 ? toFloat(c.args[1]) : 0.0f;
        input.process(e);
    } else if (c.name == "text") {
        input.injectText(c.rest);
    } else if (c.name == "expect") {
        const std::string& what = c.args[0];
        if (what == "scene") {
            // An expectation that does not hold asks for exit code 1, which sets it apart from a
            // script error with 2.
            if (world.scenes().activeScene() != c.args[1])
                return fail(c, "scene is '" + world.scenes().activeScene() + "'", 1);
        } else if (what == "status") {
            const std::string status = gameStatusText();
            if (status != c.args[1])
                return fail(c, "status is '" + (status.empty() ? "none" : status) + "'", 1);
        } else if (what == "store") {
            const std::string got = settingText(*ctx.settings, c.args[1]);
            if (got != c.args[2]) return fail(c, c.args[1] + " is '" + got + "'", 1);
        } else {
            // These checks choose the exit code themselves, with 0 for a pass. A position without
            // a tolerance is compared to within 0.001.
            CheckResult r;
            if (what == "field")
                r = expectField(world, c.args[1], c.args[2], c.args[3], c.args[4]);
            else if (what == "active")
                r = expectActive(world, c.args[1], c.args[2] == "true");
            else
                r = expectPosition(world, c.args[1], c.args[2],
                                   c.args.size() > 3 ? std::stod(c.args[3]) : 1e-3);
            if (r.code != 0) return fail(c, r.message, r.code);
        }
    }
    return Outcome::Running;
}

// On a read error `out` is untouched, but after a parse error it holds the commands before the bad
// line, so use it only when this returns true.
bool loadScript(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream text;
    // An empty file sets only the fail flag of `text`. Its string is then empty and parses as a
    // script without commands.
    text << in.rdbuf();
    ScriptError e;
    if (!parseScript(text.str(), out, e)) {
        error = path + ": " + e.message;
        return false;
    }
    return true;
}

}  // namespace app
