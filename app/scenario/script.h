#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a scenario script: `SECONDS COMMAND [ARGS]`.
struct ScriptCommand {
    double time = 0;  // unscaled game seconds since start
    std::string name;
    std::vector<std::string> args;
    // For set-string: everything after the key, spaces kept.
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
// starts a comment too, except inside set-string values. Unknown commands, missing arguments
// and bad times are errors that name the line.
[[nodiscard]] bool parseScript(const std::string& text, Script& out, ScriptError& error);

// The commands scripts may use, with their least argument counts.
[[nodiscard]] bool knownCommand(const std::string& name, std::size_t& minArgs);

}  // namespace app
