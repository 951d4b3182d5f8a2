#include "app/scenario/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace app {

namespace {

struct CommandSpec {
    const char* name;
    std::size_t minArgs;
};

constexpr CommandSpec kCommands[] = {
    {"press", 0},   {"release", 0}, {"tap", 0},        {"click", 1},
    {"call", 2},    {"set-int", 2}, {"set-float", 2},  {"set-string", 1},
    {"delete", 1},  {"dump", 1},    {"screenshot", 1}, {"quit", 0},
    {"pointer", 3}, {"key", 2},     {"focus", 1},      {"expect", 2},
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

bool knownCommand(const std::string& name, std::size_t& minArgs) {
    for (const auto& c : kCommands) {
        if (name == c.name) {
            minArgs = c.minArgs;
            return true;
        }
    }
    return false;
}

bool parseScript(const std::string& text, Script& out, ScriptError& error) {
    out.commands.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        std::istringstream words(line);
        std::string timeText, name;
        words >> timeText >> name;
        double t = 0;
        auto [p, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), t);
        if (ec != std::errc() || p != timeText.data() + timeText.size() || t < 0) {
            error = {lineNo, "line " + std::to_string(lineNo) + ": '" + timeText +
                                 "' is not a time in seconds"};
            return false;
        }
        std::size_t minArgs = 0;
        if (name.empty() || !knownCommand(name, minArgs)) {
            error = {lineNo, "line " + std::to_string(lineNo) + ": unknown command '" + name + "'"};
            return false;
        }
        ScriptCommand cmd;
        cmd.time = t;
        cmd.name = name;
        cmd.line = lineNo;
        if (name == "set-string") {
            // The value is the rest of the line after the key, spaces and '#' included.
            std::string key;
            words >> key;
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            cmd.args = {key};
            cmd.rest = rest;
        } else {
            std::string word;
            while (words >> word) {
                if (word[0] == '#') break;
                cmd.args.push_back(word);
            }
        }
        if (cmd.args.size() < minArgs || (name == "set-string" && cmd.args[0].empty())) {
            error = {lineNo, "line " + std::to_string(lineNo) + ": '" + name + "' needs " +
                                 std::to_string(minArgs) + " argument(s)"};
            return false;
        }
        out.commands.push_back(std::move(cmd));
    }
    std::stable_sort(
        out.commands.begin(), out.commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return true;
}

}  // namespace app
