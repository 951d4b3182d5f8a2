#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a scenario script: `SECONDS COMMAND [ARGS]`.
struct ScriptCommand {
    double time = 0;  // unscaled game seconds since start
    std::string name;
    std::vector<std::string> args;
    // For set-string and text: everything after the key (or the command), spaces kept.
    std::string rest;
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;  // sorted by time, stable for equal times
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a script. Blank lines and lines starting with '#' are skipped; a '#' after a command
// starts a comment too, except inside set-string and text values. Unknown commands, missing or
// malformed arguments (numbers, down/up, true/false) and bad times are errors that name the line.
//
// Commands: press/release [ACTION [SOURCE]], tap, click NAME, call COMPONENT OPERATION [ARGS],
// set-int KEY V, set-float KEY V, set-string KEY TEXT, delete KEY,
// set-field OBJECT COMPONENT FIELD VALUE, dump FILE [OBJECT...],
// screenshot FILE, quit, pointer X Y down|up|move [POINTER], key NAME down|up, focus true|false,
// wheel STEPS [X], text TEXT, clock set ISO-TIME|advance SECONDS,
// expect scene|status|store|field|active|position ... (a check; see the runner). Words may be
// quoted and `expect field`'s VALUE is the rest of the line (script_words.h).
[[nodiscard]] bool parseScript(const std::string& text, Script& out, ScriptError& error);

// The commands scripts may use, with their least argument counts.
[[nodiscard]] bool knownCommand(const std::string& name, std::size_t& minArgs);

// Shortest text that reads back as exactly the same number (for recorded scripts).
[[nodiscard]] std::string formatNumber(double value);
[[nodiscard]] std::string formatNumber(float value);

}  // namespace app
