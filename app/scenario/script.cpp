/*
 * Reads script text into a list of commands sorted by time, and formats numbers for the code that
 * writes such text. parseScript() takes each line's time and name, finds the command's rule in a
 * table, splits the arguments, and then applies the rule's minimum count and its check. The first
 * bad line stops the parse with a message that carries its number. ScenarioRunner depends on these
 * checks when it reads arguments by index, so the two have to change together.
 */
#include "app/scenario/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/scenario/script_words.h"

#include "app/scenario/clock_commands.h"
#include "app/scenario/controller_buttons.h"
#include "framework/core/game_status.h"

namespace app {

namespace {

// Checks a command's arguments beyond their count; returns an error text or empty.
using Check = std::string (*)(const ScriptCommand&);

// One row of the command table. `check` runs only when there are at least minArgs arguments, so it
// may index that many without testing; an upper limit is its own task.
struct CommandRule {
    const char* name;
    std::size_t minArgs;
    Check check;
};

// The whole text has to be used up: "12" passes, while "12x" stops early and is refused. Empty
// text and values out of range fail as well, such as 3000000000 for a 32-bit integer.
template <class T>
bool isNumber(const std::string& s) {
    T v{};
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

// For commands that need nothing beyond the minimum count, such as call with its free number of
// arguments.
std::string checkNone(const ScriptCommand&) {
    return {};
}

std::string checkAction(const ScriptCommand& c) {
    // These words have to agree with actionOf() and sourceOf() in the runner, which turn an
    // unknown action into Pause and an unknown source into a scripted one.
    static constexpr std::array kActions{"MainAction", "Back", "Pause"};
    static constexpr std::array kSources{"script", "key", "key2", "controller", "pointer"};
    if (c.args.size() > 2) return "takes at most an action and a source";
    if (!c.args.empty() && std::find(kActions.begin(), kActions.end(), c.args[0]) == kActions.end())
        return "unknown action '" + c.args[0] + "' (MainAction, Back, Pause)";
    if (c.args.size() == 2 &&
        std::find(kSources.begin(), kSources.end(), c.args[1]) == kSources.end())
        return "unknown source '" + c.args[1] + "' (script, key, key2, controller, pointer)";
    return {};
}

std::string checkNoArgs(const ScriptCommand& c) {
    return c.args.empty() ? std::string{} : "takes no arguments";
}

std::string checkInt(const ScriptCommand& c) {
    if (c.args.size() != 2) return "needs a key and one value";
    return isNumber<std::int32_t>(c.args[1]) ? std::string{}
                                             : "'" + c.args[1] + "' is not a whole number";
}

std::string checkFloat(const ScriptCommand& c) {
    if (c.args.size() != 2) return "needs a key and one value";
    return isNumber<float>(c.args[1]) ? std::string{} : "'" + c.args[1] + "' is not a number";
}

std::string checkOne(const ScriptCommand& c) {
    return c.args.size() == 1 ? std::string{} : "takes exactly one argument";
}

std::string checkPointer(const ScriptCommand& c) {
    if (c.args.size() > 4) return "needs X Y down|up|move [POINTER]";
    if (!isNumber<float>(c.args[0]) || !isNumber<float>(c.args[1]))
        return "'" + c.args[0] + " " + c.args[1] + "' is not a screen position";
    if (c.args[2] != "down" && c.args[2] != "up" && c.args[2] != "move")
        return "'" + c.args[2] + "' is not down, up or move";
    // isNumber() has to come first, because std::stoi throws on text that is not a number.
    if (c.args.size() == 4 &&
        (!isNumber<int>(c.args[3]) || std::stoi(c.args[3]) < 0 || std::stoi(c.args[3]) > 10))
        return "'" + c.args[3] + "' is not a pointer (0 mouse, 1..10 fingers)";
    return {};
}

std::string checkKey(const ScriptCommand& c) {
    if (c.args.size() != 2) return "needs a key name and down|up";
    return c.args[1] == "down" || c.args[1] == "up" ? std::string{}
                                                    : "'" + c.args[1] + "' is not down or up";
}

std::string checkButton(const ScriptCommand& c) {
    if (c.args.size() != 2) return "needs a controller button name and down|up";
    // The event is built only to learn whether the name exists and is then dropped.
    if (!controllerButtonEvent(c.args[0], true))
        return "unknown controller button '" + c.args[0] +
               "' (a, b, x, y, start, leftshoulder, ...)";
    return c.args[1] == "down" || c.args[1] == "up" ? std::string{}
                                                    : "'" + c.args[1] + "' is not down or up";
}

std::string checkFocus(const ScriptCommand& c) {
    if (c.args.size() != 1) return "needs true or false";
    return c.args[0] == "true" || c.args[0] == "false" ? std::string{}
                                                       : "'" + c.args[0] + "' is not true or false";
}

std::string checkWheel(const ScriptCommand& c) {
    if (c.args.size() > 2) return "needs STEPS [X]";
    for (const auto& a : c.args)
        if (!isNumber<float>(a)) return "'" + a + "' is not a number";
    return {};
}

std::string checkSetField(const ScriptCommand& c) {
    // The minimum count is 4, so past this line there are at least five words and args[4] exists.
    // For "set-field Hud Label text Hello World" the message suggests "Hello World" in quotes.
    if (c.args.size() == 4) return {};
    // One word too many is nearly always a value with a space in it.
    return "needs OBJECT COMPONENT FIELD VALUE, got " + std::to_string(c.args.size()) +
           " words: a value with spaces is quoted, \"" + c.args[3] + " " + c.args[4] + "\"";
}

// The run's statuses by the names the dump and `expect status` use.
bool isStatusName(const std::string& name) {
    // Walks the enum's numeric values, so the statuses must be consecutive with None first and
    // GoalReached last. One added after GoalReached would be refused until this bound moves.
    for (int s = static_cast<int>(framework::GameStatus::None);
         s <= static_cast<int>(framework::GameStatus::GoalReached); ++s)
        if (name == framework::gameStatusName(static_cast<framework::GameStatus>(s))) return true;
    return false;
}

// "x,y" or "[x,y]" with finite numbers (an optional ",z" is allowed and ignored by the check).
bool isPosition(std::string s) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    const auto first = s.find(',');
    if (first == std::string::npos) return false;
    const auto second = s.find(',', first + 1);
    const auto finite = [](const std::string& t) {
        float v = 0;
        const char* end = t.data() + t.size();
        auto [p, ec] = std::from_chars(t.data(), end, v);
        // from_chars also accepts "inf" and "nan", which isfinite() refuses here.
        return ec == std::errc() && p == end && std::isfinite(v);
    };
    if (!finite(s.substr(0, first))) return false;
    if (second == std::string::npos) return finite(s.substr(first + 1));
    // "1,2,3" splits into "1", "2" and "3". In "1,2,3,4" the last part is "3,4", which is not read
    // to its end, so the text is refused; "1," fails on its empty second part.
    return finite(s.substr(first + 1, second - first - 1)) && finite(s.substr(second + 1));
}

std::string checkExpect(const ScriptCommand& c) {
    const std::string& what = c.args[0];
    if (what == "scene") return c.args.size() == 2 ? "" : "needs one value";
    if (what == "status") {
        if (c.args.size() != 2) return "needs one value";
        return isStatusName(c.args[1]) ? ""
                                       : "status: '" + c.args[1] +
                                             "' is not a status (None, MainMenu, BeforeGameStart, "
                                             "GameInProgress, Paused, GameOver, LifeLost, "
                                             "GoalReached)";
    }
    if (what == "store") return c.args.size() == 3 ? "" : "needs store KEY VALUE";
    if (what == "field")
        return c.args.size() == 5 ? "" : "needs field OBJECT COMPONENT FIELD VALUE";
    if (what == "active") {
        if (c.args.size() != 3) return "needs active OBJECT true|false";
        return c.args[2] == "true" || c.args[2] == "false"
                   ? ""
                   : "active: '" + c.args[2] + "' is not true or false";
    }
    if (what == "position") {
        if (c.args.size() != 3 && c.args.size() != 4)
            return "needs position OBJECT x,y [TOLERANCE]";
        if (!isPosition(c.args[2])) return "position: '" + c.args[2] + "' is not a vector x,y";
        // The negated comparison refuses "nan" as well as negative numbers, since comparing nan
        // with 0 is false.
        if (c.args.size() == 4 && (!isNumber<float>(c.args[3]) || !(std::stof(c.args[3]) >= 0)))
            return "position: '" + c.args[3] + "' is not a tolerance (a number, 0 or more)";
        return {};
    }
    // The runner treats any kind it does not recognise as a position check, so unknown kinds have
    // to stop here.
    return "'" + what + "' is not scene, status, store, field, active or position";
}

// The numbers are minimum counts. set-string asks for 1 because its value may be empty, and text
// for 0 because its content goes to rest, not args. Each name also needs a branch in
// ScenarioRunner::apply(), which does nothing for a name it does not know.
constexpr CommandRule kCommands[] = {
    {"press", 0, checkAction},       {"release", 0, checkAction},
    {"tap", 0, checkAction},         {"click", 1, checkOne},
    {"call", 2, checkNone},          {"set-int", 2, checkInt},
    {"set-float", 2, checkFloat},    {"set-string", 1, checkNone},
    {"delete", 1, checkOne},         {"dump", 1, checkNone},
    {"screenshot", 1, checkOne},     {"quit", 0, checkNoArgs},
    {"pointer", 3, checkPointer},    {"key", 2, checkKey},
    {"focus", 1, checkFocus},        {"wheel", 1, checkWheel},
    {"text", 0, checkNone},          {"expect", 2, checkExpect},
    {"set-field", 4, checkSetField}, {"clock", 2, checkClockCommand},
    {"button", 2, checkButton},
};

// The pointer refers to the static table, so it stays valid; null means there is no such command.
const CommandRule* findRule(const std::string& name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// A token as an error message shows it: short, and without control bytes from a binary file.
std::string shown(const std::string& token) {
    std::string out = token.size() > 40 ? token.substr(0, 40) + "..." : token;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// 'TOKEN', built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + a string here.
std::string quoted(const std::string& token) {
    std::string out(1, '\'');
    out += token;
    out += '\'';
    return out;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    // Text of blanks only has no first character to keep and becomes empty.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

// minArgs is left as it was when the command is unknown.
bool knownCommand(const std::string& name, std::size_t& minArgs) {
    const CommandRule* rule = findRule(name);
    if (!rule) return false;
    minArgs = rule->minArgs;
    return true;
}

bool parseScript(const std::string& text, Script& out, ScriptError& error) {
    out.commands.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call.
    const auto fail = [&](const std::string& message) {
        error = {lineNo, "line " + std::to_string(lineNo) + ": " + message};
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        std::istringstream words(line);
        std::string timeText, name;
        words >> timeText >> name;
        double t = 0;
        auto [p, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), t);
        // The word must be a number to its end, so "1.5s" is refused. The negated comparison
        // catches "nan" along with negative times, and the upper bound catches "inf".
        if (ec != std::errc() || p != timeText.data() + timeText.size() || !(t >= 0) || t > 1e9)
            return fail(quoted(shown(timeText)) + " is not a time in seconds");
        // A line with only a time has an empty name and is reported as an unknown command.
        const CommandRule* rule = name.empty() ? nullptr : findRule(name);
        if (!rule) return fail("unknown command '" + shown(name) + "'");

        ScriptCommand cmd;
        cmd.time = t;
        cmd.name = name;
        cmd.line = lineNo;
        const bool keyed = name == "set-string";
        if (keyed || name == "text") {
            // The value is the rest of the line after the key, spaces and '#' included.
            if (keyed) {
                std::string key;
                words >> key;
                cmd.args = {key};
            }
            std::string rest;
            std::getline(words, rest);
            // Only one space separates key and value, and further ones belong to the value. "2
            // set-string name  Ann #1", with two spaces after name, stores " Ann #1".
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            cmd.rest = rest;
            if (keyed && cmd.args[0].empty()) return fail("'set-string' needs a key");
            if (!keyed && cmd.rest.empty()) return fail("'text' needs the text to type");
        } else {
            // `line` and `body` start alike; `body` keeps the trailing spaces of a raw value.
            std::string body = raw.substr(raw.find_first_not_of(" \t"));
            if (!body.empty() && body.back() == '\r') body.pop_back();
            // The search starts behind the time, so the time's own text cannot match. In "1.5
            // click Ok" the time has 3 characters and click is found at 4, so the arguments start
            // at 9.
            const std::size_t afterName = body.find(name, timeText.size()) + name.size();
            std::string bad;
            if (!splitArguments(body, afterName, name, cmd.args, bad))
                return fail("'" + name + "' " + bad);
        }
        // Has to come before the rule's check, which indexes arguments on the strength of this
        // count.
        if (cmd.args.size() < rule->minArgs)
            return fail("'" + name + "' needs " + std::to_string(rule->minArgs) + " argument(s)");
        if (std::string bad = rule->check(cmd); !bad.empty()) return fail("'" + name + "' " + bad);
        out.commands.push_back(std::move(cmd));
    }
    // Lines may stand in any order of time in the text. A stable sort keeps commands with equal
    // times as written, so a press and a release both at 0.5 are not swapped.
    std::stable_sort(
        out.commands.begin(), out.commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return true;
}

// Gives the shortest text that reads back as the same value, whatever the locale, so recorded
// times survive a round trip. The buffer is larger than any double needs in this form.
std::string formatNumber(double value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// A separate overload keeps floats short: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
std::string formatNumber(float value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace app
